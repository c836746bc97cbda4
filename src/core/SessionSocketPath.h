#pragma once

#include <string>
#include <string_view>

#include "core/Environment.h"

namespace varkelo {

// Where the copies of one user and graphical session meet on POSIX: a
// socket file in a folder that only the user can enter. Both the program
// and its small front compute it here, so that they always agree.
//
//   std::string problem;
//   const std::string path = sessionSocketPath(processEnvironment, thisHostName(), &problem);
//
// `DISPLAY=:0`, `:0.0` and `unix:0` are one session, as are
// `WAYLAND_DISPLAY=wayland-0` and that socket's full path; the host keeps
// apart sessions whose folder is a home shared between machines.

// Every socket's file name is this prefix and kSessionHashLength hex digits.
inline constexpr std::string_view kSessionSocketPrefix = "varkelo-";
inline constexpr std::size_t kSessionHashLength = 16;

// The path's bytes: in $XDG_RUNTIME_DIR when that is private as it must
// be, else in a folder of our own in the cache home, made private or
// refused; never a shared folder such as /tmp. Empty, with the reason in
// `problem`, when no private folder can be had.
std::string sessionSocketPath(const EnvironmentReader& environment, std::string_view hostName, std::string* problem);

// This machine's node name, as uname gives it.
std::string thisHostName();

}  // namespace varkelo

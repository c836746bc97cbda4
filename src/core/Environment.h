#pragma once

#include <functional>
#include <optional>
#include <string>

namespace varkelo {

// Reads one environment variable; nothing when it is unset. Code that
// depends on the environment takes one of these, so that tests can give it
// an environment of their own.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment, in UTF-8 on every platform.
std::optional<std::string> processEnvironment(const char* name);

}  // namespace varkelo

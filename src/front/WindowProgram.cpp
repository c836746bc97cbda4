#include "front/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace varkelo {
namespace {

// As a shell reports a program that cannot be run (126) or found (127).
constexpr int kCannotRun = 126;
constexpr int kNotFound = 127;

}  // namespace

std::string WindowProgram::besideFront(const std::string& frontPath)
{
    // The front's path is the kernel's, free of links, so ".." may be taken away as written.
    return (std::filesystem::path(frontPath).parent_path() / VARKELO_WINDOW_PROGRAM).lexically_normal().native();
}

int WindowProgram::run(const std::string& path, char* argv[])
{
    ::execv(path.c_str(), argv);
    const int error = errno;
    std::fprintf(stderr, "varkelo: cannot start the program's windows, %s: %s\n", path.c_str(), std::strerror(error));
    return error == ENOENT ? kNotFound : kCannotRun;
}

}  // namespace varkelo

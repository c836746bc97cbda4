#include "front/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace varkelo {
namespace {

// As a shell reports a program that cannot be run (126) or found (127).
constexpr int kCannotRun = 126;
constexpr int kNotFound = 127;

}  // namespace

std::string WindowProgram::besideFront(const std::string& frontPath)
{
    const std::size_t slash = frontPath.rfind('/');
    return frontPath.substr(0, slash == std::string::npos ? 0 : slash + 1) + VARKELO_WINDOW_PROGRAM;
}

int WindowProgram::run(const std::string& path, char* argv[])
{
    ::execv(path.c_str(), argv);
    const int error = errno;
    std::fprintf(stderr, "varkelo: cannot start the program's windows, %s: %s\n", path.c_str(), std::strerror(error));
    return error == ENOENT ? kNotFound : kCannotRun;
}

}  // namespace varkelo

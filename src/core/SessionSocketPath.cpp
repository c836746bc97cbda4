#include "core/SessionSocketPath.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/Sha256.h"
#include "core/XdgFolders.h"

namespace varkelo {
namespace {

bool allAsciiDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ":0", ":0.0" and "unix:0" all name display 0 of the local server; the
// screen number and the explicit local transport do not make another session.
std::string normalisedDisplay(std::string_view display)
{
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return std::string(display);
    const std::string_view number = display.substr(colon + 1);
    const std::size_t dot = number.find('.');
    const std::string_view server = number.substr(0, dot);
    if (!allAsciiDigits(server) || (dot != std::string_view::npos && !allAsciiDigits(number.substr(dot + 1))))
        return std::string(display);
    // A number too large for 64 bits counts as 0.
    unsigned long long value = 0;
    if (std::from_chars(server.data(), server.data() + server.size(), value).ec != std::errc())
        value = 0;
    const std::string_view host = display.substr(0, colon);
    return std::string(host == "unix" ? std::string_view() : host) + ':' + std::to_string(value);
}

// Doubled separators, "." and ".." segments and a trailing separator go.
std::string cleanPath(const std::string& path)
{
    std::string clean = std::filesystem::path(path).lexically_normal().native();
    if (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

// "wayland-0" is a name in the runtime folder, so it and the full path of
// that socket are one compositor.
std::string normalisedWaylandDisplay(const std::string& display, const XdgFolders& folders)
{
    if (display.front() == '/' || !folders.runtimeDir)
        return cleanPath(display);
    return cleanPath(folders.runtimeDir->native() + '/' + display);
}

// Empty when `path` is a folder that only this user can enter and change:
// a real folder (no link), owned by the user, with no rights for others.
std::string folderProblem(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    if (S_ISLNK(status.st_mode))
        return "a symbolic link, not a folder";
    if (!S_ISDIR(status.st_mode))
        return "not a folder";
    if (status.st_uid != ::getuid())
        return "owned by user id " + std::to_string(status.st_uid) + ", not by " + std::to_string(::getuid());
    if ((status.st_mode & 077) != 0) {
        const unsigned mode = status.st_mode & 0777;
        const char digits[] = {char('0' + (mode >> 6)), char('0' + ((mode >> 3) & 7)), char('0' + (mode & 7)), 0};
        return std::string("open to others (mode ") + digits + ", must be 700)";
    }
    return {};
}

std::string privateFolder(const XdgFolders& folders, std::string& problem)
{
    if (folders.runtimeDir && folderProblem(folders.runtimeDir->native()).empty())
        return folders.runtimeDir->native();
    if (!folders.cacheHome) {
        problem = "no runtime folder and no home folder";
        return {};
    }
    std::error_code ignored;
    std::filesystem::create_directories(*folders.cacheHome, ignored);
    const std::string folder = folders.cacheHome->native() + "/varkelo";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = folder + ": " + std::strerror(errno);
        return {};
    }
    if (const std::string why = folderProblem(folder); !why.empty()) {
        problem = folder + ": " + why;
        return {};
    }
    return folder;
}

}  // namespace

std::string sessionSocketPath(const EnvironmentReader& environment, std::string_view hostName, std::string* problem)
{
    const XdgFolders folders = XdgFolders::of(environment);
    std::string display;
    if (const auto wayland = environment("WAYLAND_DISPLAY"); wayland && !wayland->empty())
        display = normalisedWaylandDisplay(*wayland, folders);
    else
        display = normalisedDisplay(environment("DISPLAY").value_or(std::string()));
    const std::string session = sha256Hex(std::string(hostName) + '\n' + display).substr(0, kSessionHashLength);
    std::string why;
    const std::string folder = privateFolder(folders, why);
    if (folder.empty()) {
        if (problem)
            *problem = "no private folder for the running-copy socket (" + why + ")";
        return {};
    }
    return folder + '/' + std::string(kSessionSocketPrefix) + session;
}

std::string thisHostName()
{
    utsname names{};
    return ::uname(&names) == 0 ? std::string(names.nodename) : std::string();
}

}  // namespace varkelo

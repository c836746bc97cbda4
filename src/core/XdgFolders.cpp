#include "core/XdgFolders.h"

#include <string_view>

#include "core/PathText.h"

namespace varkelo {
namespace {

std::optional<std::filesystem::path> absoluteFolder(const EnvironmentReader& environment, const char* name)
{
    const auto value = environment(name);
    if (!value || value->empty())
        return std::nullopt;
    std::filesystem::path folder = pathFromUtf8(*value);
    if (!folder.is_absolute())
        return std::nullopt;
    return folder;
}

}  // namespace

#ifdef _WIN32

XdgFolders XdgFolders::of(const EnvironmentReader& environment)
{
    XdgFolders folders;
    folders.dataHome = absoluteFolder(environment, "APPDATA");
    if (const auto shared = absoluteFolder(environment, "PROGRAMDATA"))
        folders.dataDirs.push_back(*shared);
    folders.cacheHome = absoluteFolder(environment, "LOCALAPPDATA");
    return folders;
}

#else

XdgFolders XdgFolders::of(const EnvironmentReader& environment)
{
    const std::optional<std::filesystem::path> home = absoluteFolder(environment, "HOME");
    const auto underHome = [&](const char* variable, const char* fallback) -> std::optional<std::filesystem::path> {
        if (auto folder = absoluteFolder(environment, variable))
            return folder;
        if (home)
            return *home / fallback;
        return std::nullopt;
    };

    XdgFolders folders;
    folders.dataHome = underHome("XDG_DATA_HOME", ".local/share");
    folders.cacheHome = underHome("XDG_CACHE_HOME", ".cache");
    folders.runtimeDir = absoluteFolder(environment, "XDG_RUNTIME_DIR");
    const std::string dataDirs = environment("XDG_DATA_DIRS").value_or("");
    for (std::size_t start = 0; start < dataDirs.size();) {
        std::size_t end = dataDirs.find(':', start);
        if (end == std::string::npos)
            end = dataDirs.size();
        std::filesystem::path folder = pathFromUtf8(std::string_view(dataDirs).substr(start, end - start));
        if (folder.is_absolute())
            folders.dataDirs.push_back(std::move(folder));
        start = end + 1;
    }
    if (folders.dataDirs.empty())
        folders.dataDirs = {"/usr/local/share", "/usr/share"};
    return folders;
}

#endif

}  // namespace varkelo

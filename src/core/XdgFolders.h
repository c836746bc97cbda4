#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/Environment.h"

namespace varkelo {

// The user's folders for data, cache and runtime files, as the XDG Base
// Directory rules give them, decided here once for every part of the
// program:
// - a variable counts only when it holds an absolute path; unset, empty
//   and relative ones are ignored and the default serves instead;
// - the defaults lie under $HOME, which counts by the same rule: without
//   it there is no data home and no cache home. The user database is not
//   asked, as that would load its services into the statically linked
//   lookup tool;
// - $XDG_DATA_DIRS keeps its absolute entries in order; with none of them
//   it is /usr/local/share:/usr/share;
// - $XDG_RUNTIME_DIR has no default.
// On Windows the data home is %APPDATA%, the data folders %PROGRAMDATA%,
// the cache home %LOCALAPPDATA%, and there is no runtime folder.
struct XdgFolders {
    std::optional<std::filesystem::path> dataHome;
    std::vector<std::filesystem::path> dataDirs;  // most important first
    std::optional<std::filesystem::path> cacheHome;
    std::optional<std::filesystem::path> runtimeDir;

    static XdgFolders of(const EnvironmentReader& environment);

    bool operator==(const XdgFolders&) const = default;
};

}  // namespace varkelo

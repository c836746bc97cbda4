#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CheckedImageRecord.h"
#include "core/DictionaryImage.h"

namespace varkelo {

// A dictionary image file worth trying, in the order they are tried.
struct DictionaryCandidate {
    std::filesystem::path path;
    bool named;  // named by the user: a missing file is a fault, not a reason to look further
};

// Reads one environment variable; nothing when it is unset.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// Where a user's own dictionary image may be, first to last: `named` (the
// lookup tool's --dictionary), else VARKELO_DICTIONARY; then
// $XDG_DATA_HOME/varkelo/dictionary.vkd (default ~/.local/share) and the
// same under each folder of $XDG_DATA_DIRS (default /usr/local/share and
// /usr/share); on Windows %APPDATA%\varkelo\dictionary.vkd and the same
// under %PROGRAMDATA% instead. Relative folders are ignored.
std::vector<DictionaryCandidate> dictionaryCandidates(const std::optional<std::filesystem::path>& named,
                                                      const EnvironmentReader& environment);

// The dictionary to use and, when a file could not be used, why.
struct LoadedDictionary {
    DictionaryImage image;
    std::filesystem::path file;        // empty: the built-in image
    std::string fault;                 // names the file and what is wrong with it; empty when none
    std::filesystem::path faultyFile;  // the file `fault` names; empty when none
    bool checkedInFull = false;        // `file` was checked in full now, not vouched for by the record
};

// The first candidate that exists, mapped and checked in full; otherwise,
// or when that file is unusable, the built-in image. A file that `checked`
// vouches for is only bounded, so that no read leaves it; one that passes
// the full check is remembered there.
LoadedDictionary loadDictionary(const std::vector<DictionaryCandidate>& candidates, std::span<const std::byte> builtIn,
                                const CheckedImageRecord& checked = {});

// The user's record of checked images: $XDG_CACHE_HOME/varkelo/checked-dictionaries
// (default ~/.cache), on Windows under %LOCALAPPDATA%; empty when there is
// no absolute folder for it.
std::filesystem::path checkedImageRecordFile(const EnvironmentReader& environment);

// The process's own environment, for dictionaryCandidates.
std::optional<std::string> processEnvironment(const char* name);

}  // namespace varkelo

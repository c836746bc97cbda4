#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CheckedImageRecord.h"
#include "core/DictionaryImage.h"
#include "core/Environment.h"
#include "core/FileIdentity.h"
#include "core/XdgFolders.h"

namespace varkelo {

// A dictionary image file worth trying, in the order they are tried.
struct DictionaryCandidate {
    std::filesystem::path path;
    bool named;  // named by the user: a missing file is a fault, not a reason to look further
};

// The user's own dictionary image, which --install writes and a start
// looks for first: varkelo/dictionary.vkd in the data home; nothing
// without one.
std::optional<std::filesystem::path> ownDictionaryFile(const XdgFolders& folders);

// Where a user's own dictionary image may be, first to last: `named` (the
// lookup tool's --dictionary), else VARKELO_DICTIONARY from `environment`;
// else ownDictionaryFile and the same under each of the data folders.
std::vector<DictionaryCandidate> dictionaryCandidates(const std::optional<std::filesystem::path>& named,
                                                      const EnvironmentReader& environment, const XdgFolders& folders);

// The dictionary to use and, when a file could not be used, why.
struct LoadedDictionary {
    DictionaryImage image;
    std::filesystem::path file;        // empty: the built-in image
    std::string fault;                 // names the file and what is wrong with it; empty when none
    std::filesystem::path faultyFile;  // the file `fault` names; empty when none
    bool checkedInFull = false;        // `file` was checked in full now, not vouched for by the record
    // The identity of the file opened (`file`, or `faultyFile` when it opened
    // but failed a check), as it was when mapped: a later change shows against it.
    std::optional<FileIdentity> identity;
    // With RecordWrite::Later, the file that passed the full check and is
    // still to be remembered (CheckedImageRecord::remember).
    std::optional<CheckedImage> unrecorded;
};

// When a file that passed the full check is remembered: at once, or by the
// caller later, from LoadedDictionary::unrecorded, so that a start can show
// its window before it writes.
enum class RecordWrite { AtOnce, Later };

// The first candidate that exists, mapped and checked in full; otherwise,
// or when that file is unusable, the built-in image. A file that `checked`
// vouches for is only bounded, so that no read leaves it; one that passes
// the full check is remembered there, as `write` says.
LoadedDictionary loadDictionary(const std::vector<DictionaryCandidate>& candidates, std::span<const std::byte> builtIn,
                                const CheckedImageRecord& checked = {}, RecordWrite write = RecordWrite::AtOnce);

// The user's record of checked images: varkelo/checked-dictionaries in the
// cache home; empty without one.
std::filesystem::path checkedImageRecordFile(const XdgFolders& folders);

}  // namespace varkelo

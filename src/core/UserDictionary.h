#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/CheckedImageRecord.h"
#include "core/DictionaryLoader.h"
#include "core/Environment.h"

namespace varkelo {

// The dictionary the user gets: the places a user's image may be, the
// image built into the program, and the user's record of images already
// checked in full. The program at start, its running copy when a file
// changes and the lookup tool all load it through here, so that each one
// finds the same file and one full check serves them all.
class UserDictionary {
public:
    // As `environment` places it; `named` is the lookup tool's --dictionary,
    // `builtIn` the program's own image (builtInDictionaryImage).
    static UserDictionary of(const std::optional<std::filesystem::path>& named, const EnvironmentReader& environment,
                             std::span<const std::byte> builtIn);

    UserDictionary(std::vector<DictionaryCandidate> candidates, std::span<const std::byte> builtIn,
                   CheckedImageRecord checked = {});

    LoadedDictionary load(RecordWrite write = RecordWrite::AtOnce) const
    {
        return loadDictionary(candidates_, builtIn_, checked_, write);
    }
    // Writes what a load with RecordWrite::Later left to remember, if anything.
    void record(const LoadedDictionary& loaded) const;
    const std::vector<DictionaryCandidate>& candidates() const { return candidates_; }

private:
    std::vector<DictionaryCandidate> candidates_;
    std::span<const std::byte> builtIn_;
    CheckedImageRecord checked_;
};

}  // namespace varkelo

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace varkelo::pack {

// What a StarDict .ifo says about its dictionary's other files.
struct StarDictInfo {
    std::uint64_t wordCount = 0;
    std::optional<std::uint64_t> synonymCount;
    std::uint64_t idxFileSize = 0;
    int offsetBits = 32;
    std::string sameTypeSequence;  // empty when each field carries its type
};

// True when `path`'s first line is the .ifo signature.
bool isStarDictInfo(const std::filesystem::path& path);

// Reads and checks an .ifo; throws SourceError naming the file and line.
StarDictInfo readStarDictInfo(const std::filesystem::path& path);

}  // namespace varkelo::pack

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pack/SourceFormat.h"

namespace varkelo::pack {

// Which direction a source feeds.
enum class SourceRoute { EnglishPashto, PashtoEnglish, Both };

struct SourceRequest {
    std::filesystem::path path;
    SourceRoute route;
    std::optional<SourceFormat> format;  // nothing: told from the content
};

// The command line of varkelo-pack: a folder of four word lists, or sources
// for each direction; then where the image goes.
struct PackOptions {
    bool help = false;
    std::optional<std::filesystem::path> listsFolder;
    std::vector<SourceRequest> sources;
    bool reverse = false;
    std::optional<std::filesystem::path> output;
    bool install = false;
};

// The options of `arguments` (the program name left out); nothing, with
// what is wrong in `fault`, for a command line that is not one.
// --format NAME holds for every SOURCE after it, whatever its direction,
// until the next --format; "--format auto" tells them from their content again.
std::optional<PackOptions> parsePackOptions(const std::vector<std::string>& arguments, std::string& fault);

}  // namespace varkelo::pack

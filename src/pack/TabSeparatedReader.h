#pragma once

#include <filesystem>

#include "pack/SourceEntry.h"

namespace varkelo::pack {

// Reads tab-separated text: headword, TAB, meaning; one entry a line; UTF-8;
// '#' starts a comment.
void readTabSeparated(const std::filesystem::path& path, EntrySink& sink);

}  // namespace varkelo::pack

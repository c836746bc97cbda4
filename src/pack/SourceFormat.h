#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "pack/SourceEntry.h"

namespace varkelo::pack {

enum class SourceFormat { TabSeparated, StarDict, Dictd, Wiktionary };

// The format a --format value names ("tsv", "stardict", "dictd",
// "wiktionary"); nothing for any other name.
std::optional<SourceFormat> formatNamed(std::string_view name);

// The format of the source at `path`, told from its content (and, where the
// content cannot tell, its companion files). Throws SourceError naming the
// file when it is none of them or cannot be read.
SourceFormat detectFormat(const std::filesystem::path& path);

// Reads the whole source at `path` as `format`, handing every entry to
// `sink` in the source's order. Throws SourceError on the first fault.
void readSource(const std::filesystem::path& path, SourceFormat format, EntrySink& sink);

}  // namespace varkelo::pack

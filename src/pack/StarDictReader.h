#pragma once

#include <filesystem>

#include "pack/SourceEntry.h"

namespace varkelo::pack {

// The .ifo of the StarDict dictionary that `path` names: the .ifo itself,
// or its .idx, .idx.gz, .dict or .dict.dz; nothing when there is none.
std::filesystem::path starDictInfoPath(const std::filesystem::path& path);

// Reads a StarDict dictionary (.ifo, .idx or .idx.gz, .dict or .dict.dz,
// and .syn if present). Entries come in the order of their data in the
// .dict, so a compressed .dict is inflated once; synonyms follow the entry
// they point to.
void readStarDict(const std::filesystem::path& path, EntrySink& sink);

}  // namespace varkelo::pack

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/XdgFolders.h"

namespace varkelo::pack {

// Where --install puts the image: the user's own place among those the
// program searches (ownDictionaryFile in core/DictionaryLoader.h). Nothing,
// with the reason in `fault`, when the user has no data home.
std::optional<std::filesystem::path> installPath(const XdgFolders& folders, std::string& fault);

}  // namespace varkelo::pack

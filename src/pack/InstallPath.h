#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/DictionaryLoader.h"

namespace varkelo::pack {

// Where --install puts the image: the user's own place among those the
// program searches (core/DictionaryLoader.h), $XDG_DATA_HOME/varkelo/
// dictionary.vkd (~/.local/share without it), %APPDATA%\varkelo on
// Windows. Nothing, with the reason in `fault`, when the environment names
// no absolute folder.
std::optional<std::filesystem::path> installPath(const EnvironmentReader& environment, std::string& fault);

}  // namespace varkelo::pack

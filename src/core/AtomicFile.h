#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varkelo {

// Writes `bytes` to `path` whole or not at all: into a temporary file beside
// it, then renamed over it, so a failure never leaves half a file. On
// failure returns false with the file and the reason in `fault`.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& fault);

}  // namespace varkelo

#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace varkelo {

// Who may read a file written atomically: as the umask allows, or its owner alone.
enum class FileReaders { Default, OwnerOnly };

// Writes `bytes` to `path` whole or not at all: into a temporary file beside
// it, then renamed over it, so a failure never leaves half a file. On
// failure returns false with the file and the reason in `fault`.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& fault,
                         FileReaders readers = FileReaders::Default);

// The same for bytes that `write` puts on the stream it is given, for a
// file too large to assemble in memory first.
bool writeFileAtomically(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write,
                         std::string& fault, FileReaders readers = FileReaders::Default);

}  // namespace varkelo

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varkelo {

// Paths and the UTF-8 text the program speaks. A narrow std::string in a
// path means the ANSI code page on Windows, which cannot carry Pashto; these
// go through UTF-8 on every platform, and on POSIX keep the bytes as they are.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8OfPath(const std::filesystem::path& path);

}  // namespace varkelo

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/WordList.h"

namespace varkelo {

// The form in which the word lists travel inside the program: the four
// lists as UTF-16 code units with their lengths, zlib-compressed, so that
// loading is one inflate and a copy per entry with no decoding.
std::string packDictionary(const Dictionary& dictionary);

// Reverses packDictionary; a damaged pack gives nothing and a reason.
std::optional<Dictionary> unpackDictionary(std::string_view packed, std::string* reason = nullptr);

}  // namespace varkelo

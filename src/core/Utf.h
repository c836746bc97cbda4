#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varkelo {

// Where a UTF-8 byte sequence stops being valid, and why.
struct Utf8Fault {
    std::size_t offset = 0;
    std::string reason;
};

// Decodes UTF-8 into UTF-16; on the first invalid sequence (overlong forms,
// surrogates, truncation, values past U+10FFFF) returns nothing and fills `fault`.
std::optional<std::u16string> decodeUtf8(std::string_view bytes, Utf8Fault* fault = nullptr);

// Lenient decoding for text that is already known to be valid (our own packs).
std::u16string utf8ToUtf16(std::string_view bytes);

// Unpaired surrogates become U+FFFD so that the output is always valid UTF-8.
std::string utf16ToUtf8(std::u16string_view text);

// Tabs are text; other control characters, NUL among them, have no place in it.
bool isControlCharacter(char16_t unit);
void removeControlCharacters(std::u16string& text);

// The text of an RTF \uN escape. N counts in signed 16 bits; writers past
// U+FFFF give the code point itself. A value beyond Unicode gives U+FFFD, a
// control character nothing.
std::u16string decodeUnicodeEscape(long long value);

}  // namespace varkelo

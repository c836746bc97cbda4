#pragma once

#include <string_view>

namespace varkelo {

// Folds one BMP character to lower case for comparisons that ignore case:
// Basic Latin, Latin-1, Latin Extended-A, Greek and Cyrillic. Characters
// without case (the Arabic script among them) fold to themselves.
char16_t foldCase(char16_t c);

// Orders two texts by their folded characters, code unit by code unit, a
// text before its extensions: negative, zero or positive.
int compareFolded(std::u16string_view a, std::u16string_view b);

// Whether `entry` begins with the whole of `text`, case ignored.
bool startsWithFolded(std::u16string_view entry, std::u16string_view text);

}  // namespace varkelo

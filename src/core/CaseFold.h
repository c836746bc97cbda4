#pragma once

#include <string_view>

namespace varkelo {

// Folds one BMP character to lower case for comparisons that ignore case:
// Basic Latin, Latin-1, Latin Extended-A, Greek and Cyrillic. Characters
// without case (the Arabic script among them) fold to themselves.
char16_t foldCase(char16_t c);

}  // namespace varkelo

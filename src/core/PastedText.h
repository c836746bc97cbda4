#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varkelo {

// What of pasted text goes into a one-line box with `room` code units left:
// the text up to its first line or paragraph break of any kind (LF, CR, VT,
// FF, the information separators FS GS RS, NEL, U+2028, U+2029), with every
// unpaired surrogate and every noncharacter replaced by U+FFFD, cut to
// `room` units without ever splitting a surrogate pair.
std::u16string pastedLine(std::u16string_view text, std::size_t room);

}  // namespace varkelo

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo::pack {

// Whether each space among the eight bytes of `word` lies between two
// bytes of it that are no space, as text with white space collapsed has
// them: such a word comes out of collapsing or cleaning as it went in
// when its other bytes are kept as they are.
inline bool spacesSingleWithin(std::uint64_t word)
{
    constexpr std::uint64_t kEachByte = 0x0101010101010101U;
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    // The high bit of each byte that is a space, exactly: adding to the
    // low seven bits of each byte apart carries into no other byte.
    const std::uint64_t other = word ^ (kEachByte * 0x20);
    const std::uint64_t spaces = ~(((other & ~kHighBits) + ~kHighBits) | other) & kHighBits;
    constexpr std::uint64_t kEnds = 0x80U | std::uint64_t{0x80} << 56;
    return (spaces & (kEnds | spaces << 8)) == 0;
}

// Runs of white space (tabs and line ends too) as one space, none at the ends.
std::string collapseWhitespace(std::string_view text);

// Nothing for valid UTF-8, else where and why it is not: "invalid UTF-8 at byte 3 (overlong encoding)".
std::optional<std::string> utf8Fault(std::string_view text);

// The senses of text whose lines are senses: each line that is not blank,
// whitespace collapsed. When two or more lines start with a sense number
// ("1.", "2)"), the numbers go, since the image numbers senses itself.
std::vector<std::string> sensesOfLines(std::string_view text);

// The senses of wrapped plain text (dictd): paragraphs between blank lines,
// and each line that starts with a sense number when two or more do. A
// paragraph's lines are joined, whitespace collapsed.
std::vector<std::string> sensesOfParagraphs(std::string_view text);

}  // namespace varkelo::pack

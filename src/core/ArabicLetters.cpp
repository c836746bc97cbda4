#include "core/ArabicLetters.h"

#include <algorithm>
#include <iterator>

namespace varkelo {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Unicode 15.1's Arabic letters (general category L) less the small waw
// and yeh (U+06E5, U+06E6), which annotate Quranic text rather than spell.
constexpr Range kArabicLetters[] = {
    {0x0620, 0x063F}, {0x0641, 0x064A}, {0x066E, 0x066F}, {0x0671, 0x06D3}, {0x06D5, 0x06D5},
    {0x06EE, 0x06EF}, {0x06FA, 0x06FC}, {0x06FF, 0x06FF}, {0x0750, 0x077F}, {0x0870, 0x0887},
    {0x0889, 0x088E}, {0x08A0, 0x08C9}, {0xFB50, 0xFBB1}, {0xFBD3, 0xFD3D}, {0xFD50, 0xFD8F},
    {0xFD92, 0xFDC7}, {0xFDF0, 0xFDFB}, {0xFE70, 0xFE74}, {0xFE76, 0xFEFC}, {0x10EC2, 0x10EC4},
};

bool isArabicLetter(char32_t cp)
{
    const auto after = std::upper_bound(std::begin(kArabicLetters), std::end(kArabicLetters), cp,
                                        [](char32_t value, const Range& range) { return value < range.first; });
    return after != std::begin(kArabicLetters) && cp <= std::prev(after)->last;
}

}  // namespace

bool holdsArabicLetter(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (isArabicLetter(cp))
            return true;
    }
    return false;
}

}  // namespace varkelo

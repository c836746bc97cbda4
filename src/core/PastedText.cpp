#include "core/PastedText.h"

namespace varkelo {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isBreak(char16_t unit)
{
    return (unit >= 0x0A && unit <= 0x0D) || (unit >= 0x1C && unit <= 0x1E) || unit == 0x85 || unit == 0x2028 ||
           unit == 0x2029;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// U+FDD0..U+FDEF and the last two code points of every plane.
bool isNoncharacter(char32_t cp) { return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE; }

}  // namespace

std::u16string pastedLine(std::u16string_view text, std::size_t room)
{
    std::u16string line;
    for (std::size_t i = 0; i < text.size() && line.size() < room; ++i) {
        const char16_t unit = text[i];
        if (isBreak(unit))
            break;
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            const char32_t cp = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            if (isNoncharacter(cp)) {
                line += kReplacement;
            } else if (line.size() + 2 <= room) {
                line += unit;
                line += text[i + 1];
            } else {
                break;  // half a character would be a broken one
            }
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit) || isNoncharacter(unit)) {
            line += kReplacement;
        } else {
            line += unit;
        }
    }
    return line;
}

}  // namespace varkelo

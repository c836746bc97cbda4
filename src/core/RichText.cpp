#include "core/RichText.h"

namespace varkelo {

std::u16string Paragraph::text() const
{
    std::u16string out;
    for (const auto& run : runs)
        out += run.text;
    return out;
}

std::u16string RichDocument::plainText() const
{
    std::u16string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out.push_back(u'\n');
        out += paragraphs[i].text();
    }
    return out;
}

bool readsRightToLeft(std::u16string_view text)
{
    for (char16_t unit : text) {
        if ((unit >= 0x0590 && unit <= 0x08FF) || (unit >= 0xFB1D && unit <= 0xFDFF) ||
            (unit >= 0xFE70 && unit <= 0xFEFF))
            return true;
    }
    return false;
}

int wholePointsOfPixels(int pixels) { return (pixels * 72 + 48) / 96; }

}  // namespace varkelo

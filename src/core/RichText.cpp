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

}  // namespace varkelo

#pragma once

#include "core/RichText.h"

namespace varkelo {

// The meaning panel after an English-to-Pashto entry is composed, as the
// clipboard copy sees it: an empty line, the headword in maroon Verdana
// 14 pt at the left edge, two empty lines, the Pashto meaning in green
// PashtoReshad 12 pt at the right edge, and the empty line after it; every
// paragraph reads right to left.
inline RichDocument englishToPashtoPanel(const std::u16string& headword, const std::u16string& meaning)
{
    const auto line = [](std::u16string text, std::string font, int halfPoints, std::optional<Rgb> color,
                         Alignment alignment) {
        Paragraph paragraph;
        paragraph.alignment = alignment;
        paragraph.rightToLeft = true;
        TextRun run;
        run.text = std::move(text);
        run.font = std::move(font);
        run.halfPoints = halfPoints;
        run.color = color;
        paragraph.runs.push_back(std::move(run));
        return paragraph;
    };
    const Rgb maroon{128, 0, 0};
    const Rgb green{0, 128, 0};
    RichDocument document;
    document.paragraphs = {
        line(u"", "MS Sans Serif", 16, std::nullopt, Alignment::Right),
        line(headword, "Verdana", 28, maroon, Alignment::Left),
        line(u"", "Verdana", 28, maroon, Alignment::Left),
        line(u"", "Verdana", 28, maroon, Alignment::Left),
        line(meaning, "PashtoReshad", 24, green, Alignment::Right),
        line(u"", "PashtoReshad", 24, green, Alignment::Right),
    };
    return document;
}

}  // namespace varkelo

#include "core/EntryComposition.h"

namespace varkelo {
namespace {

constexpr Rgb kMaroon{128, 0, 0};
constexpr Rgb kGreen{0, 128, 0};

// Lines appended one after another, each with the attributes and the side
// in force when it is appended, as a rich edit's insertion point gives them.
class LineWriter {
public:
    LineWriter()
    {
        // The cleared panel writes in the window's font, in the automatic
        // colour, from the right edge where its right-to-left reading starts.
        attributes_.font = kWindowFont;
        attributes_.halfPoints = 2 * wholePointsOfPixels(kWindowFontPixels);
    }

    void setAttributes(const char* font, int points, Rgb color)
    {
        attributes_.font = font;
        attributes_.halfPoints = 2 * points;
        attributes_.color = color;
    }

    void setSide(Alignment side) { side_ = side; }

    void append(std::u16string_view text)
    {
        Paragraph paragraph;
        paragraph.alignment = side_;
        paragraph.rightToLeft = true;
        TextRun run = attributes_;
        run.text = text;
        run.rightToLeft = readsRightToLeft(text);
        paragraph.runs.push_back(std::move(run));
        document_.paragraphs.push_back(std::move(paragraph));
    }

    RichDocument take() { return std::move(document_); }

private:
    TextRun attributes_;
    Alignment side_ = Alignment::Right;
    RichDocument document_;
};

}  // namespace

RichDocument composeEntry(const EntryLook& look, std::u16string_view headword, std::u16string_view meaning)
{
    LineWriter lines;
    lines.append(u"");
    lines.setAttributes(look.headwordFont, 14, kMaroon);
    if (look.headwordSide)
        lines.setSide(*look.headwordSide);
    lines.append(headword);
    lines.append(u"");
    lines.append(u"");
    lines.setAttributes(look.meaningFont, 12, kGreen);
    lines.setSide(look.meaningSide);
    lines.append(meaning);
    lines.append(u"");
    return lines.take();
}

}  // namespace varkelo

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo {

// A plain rich-text document, the common ground of our RTF writer, our RTF
// reader and the Qt text views: paragraphs of runs with character and
// paragraph attributes. Lengths are in twips (1/1440 inch), sizes in half
// points, as RTF counts them.

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The edge a paragraph keeps to, left or right on the page whatever its direction.
enum class Alignment { Left, Right, Center, Justify };

struct TextRun {
    std::u16string text;
    std::string font;          // family name, empty for the reader's default
    int halfPoints = 24;       // 12 pt
    std::optional<Rgb> color;  // nothing: the automatic colour
    bool rightToLeft = false;  // \rtlch: the run's characters read right to left
    int language = 0;          // \lang, 0 when none was given
    bool operator==(const TextRun&) const = default;
};

struct Paragraph {
    std::vector<TextRun> runs;
    Alignment alignment = Alignment::Left;
    bool rightToLeft = false;   // \rtlpar
    int firstIndent = 0;        // \fi: the first line's extra indent on the paragraph's start side
    int leftIndent = 0;         // \li: from the left edge, whatever the direction
    int rightIndent = 0;        // \ri: from the right edge
    std::vector<int> tabStops;  // \tx, ascending, measured from the start side
    bool operator==(const Paragraph&) const = default;

    std::u16string text() const;
};

struct RichDocument {
    std::vector<Paragraph> paragraphs;
    bool operator==(const RichDocument&) const = default;

    // Paragraph texts joined by LF, the plain-text form.
    std::u16string plainText() const;
};

// True when the text holds a character of a right-to-left script (Hebrew,
// Arabic and the letters Pashto adds to it): such a run reads right to left.
bool readsRightToLeft(std::u16string_view text);

// A character height in pixels at 96 per inch as whole points, the unit a
// rich-text size is chosen in (11 px, the window font, is 8 pt).
int wholePointsOfPixels(int pixels);

}  // namespace varkelo

#include "core/RtfWriter.h"

#include <algorithm>

#include "core/Utf.h"

namespace varkelo {
namespace {

// Windows' character set numbers: ANSI, and Arabic for a font that
// right-to-left runs use, as word processors expect of Arabic-script text.
constexpr int kAnsiCharset = 0;
constexpr int kArabicCharset = 178;

// Tables of the distinct fonts and colours that the runs use, in order of first use.
struct Tables {
    std::vector<std::string> fonts;
    std::vector<int> charsets;
    std::vector<Rgb> colors;

    explicit Tables(const RichDocument& document)
    {
        for (const auto& paragraph : document.paragraphs) {
            for (const auto& run : paragraph.runs) {
                if (std::find(fonts.begin(), fonts.end(), run.font) == fonts.end()) {
                    fonts.push_back(run.font);
                    charsets.push_back(kAnsiCharset);
                }
                if (run.rightToLeft)
                    charsets[fontIndex(run.font)] = kArabicCharset;
                if (run.color && std::find(colors.begin(), colors.end(), *run.color) == colors.end())
                    colors.push_back(*run.color);
            }
        }
        if (fonts.empty()) {
            fonts.emplace_back();
            charsets.push_back(kAnsiCharset);
        }
    }

    std::size_t fontIndex(const std::string& font) const
    {
        return static_cast<std::size_t>(std::find(fonts.begin(), fonts.end(), font) - fonts.begin());
    }

    // Colour 0 is the automatic colour; ours start at 1.
    std::size_t colorIndex(const std::optional<Rgb>& color) const
    {
        if (!color)
            return 0;
        return 1 + static_cast<std::size_t>(std::find(colors.begin(), colors.end(), *color) - colors.begin());
    }
};

void appendUnicodeEscape(std::string& out, char16_t unit)
{
    // \uN takes a signed 16-bit number; '?' is the fallback for readers without Unicode.
    out += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
}

// A font name ends at its ';', so a ';' of the name itself goes as \uN too.
void appendFontName(std::string& out, std::string_view utf8Name)
{
    for (char16_t unit : utf8ToUtf16(utf8Name)) {
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(unit));
        } else if (unit >= 0x20 && unit < 0x7F && unit != u';') {
            out.push_back(static_cast<char>(unit));
        } else {
            appendUnicodeEscape(out, unit);
        }
    }
}

void appendText(std::string& out, std::u16string_view text)
{
    for (char16_t unit : text) {
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(unit));
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit == u'\u2028') {
            out += "\\line ";
        } else if (unit >= 0x20 && unit < 0x7F) {
            out.push_back(static_cast<char>(unit));
        } else {
            appendUnicodeEscape(out, unit);
        }
    }
}

const char* alignmentWord(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return "\\qr";
    case Alignment::Center: return "\\qc";
    case Alignment::Justify: return "\\qj";
    case Alignment::Left: break;
    }
    return "\\ql";
}

}  // namespace

std::string writeRtf(const RichDocument& document)
{
    const Tables tables(document);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < tables.fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(tables.charsets[i]) + " ";
        appendFontName(out, tables.fonts[i]);
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (const Rgb& color : tables.colors) {
        out += "\\red" + std::to_string(color.red) + "\\green" + std::to_string(color.green) + "\\blue" +
               std::to_string(color.blue) + ";";
    }
    out += "}\n";
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
        const Paragraph& paragraph = document.paragraphs[p];
        out += "\\pard";
        out += paragraph.rightToLeft ? "\\rtlpar" : "\\ltrpar";
        out += alignmentWord(paragraph.alignment);
        if (paragraph.firstIndent != 0)
            out += "\\fi" + std::to_string(paragraph.firstIndent);
        if (paragraph.leftIndent != 0)
            out += "\\li" + std::to_string(paragraph.leftIndent);
        if (paragraph.rightIndent != 0)
            out += "\\ri" + std::to_string(paragraph.rightIndent);
        for (int stop : paragraph.tabStops)
            out += "\\tx" + std::to_string(stop);
        for (const TextRun& run : paragraph.runs) {
            // \plain first: a run owes nothing to the one before, a language included.
            const std::size_t fontIndex = tables.fontIndex(run.font);
            const std::string font = std::to_string(fontIndex);
            const std::string size = std::to_string(run.halfPoints);
            if (tables.charsets[fontIndex] == kArabicCharset) {
                // A font of right-to-left text is named only after \rtlch, as
                // the run's own and as the associated font, whichever a reader
                // takes for the script; the size goes to both scripts. Named
                // after \ltrch as well, it became two fonts of one family in
                // LibreOffice, a Western and a complex-script one, each
                // completed from a different default font, and the second was
                // saved as "PashtoReshad1". A left-to-right run in such a font,
                // an empty line's, turns back with \ltrch.
                out +=
                    "\\plain\\ltrch\\fs" + size + "\\rtlch\\f" + font + "\\fs" + size + "\\af" + font + "\\afs" + size;
                if (!run.rightToLeft)
                    out += "\\ltrch";
            } else {
                out += "\\plain\\ltrch\\f" + font + "\\fs" + size;
            }
            out += "\\cf" + std::to_string(tables.colorIndex(run.color));
            if (run.language != 0)
                out += "\\lang" + std::to_string(run.language);
            out += ' ';
            appendText(out, run.text);
        }
        // Paragraphs are separated, not terminated: the last one has no mark of its own.
        if (p + 1 < document.paragraphs.size())
            out += "\\par\n";
    }
    out += "}\n";
    return out;
}

}  // namespace varkelo

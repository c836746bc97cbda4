#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "core/EntryComposition.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "RichTextPrinting.h"

using namespace varkelo;

namespace {

RichDocument oneRun(std::u16string text, std::string font = "Verdana", std::optional<Rgb> color = {})
{
    TextRun run;
    run.text = std::move(text);
    run.font = std::move(font);
    run.color = color;
    Paragraph paragraph;
    paragraph.runs.push_back(std::move(run));
    RichDocument document;
    document.paragraphs.push_back(std::move(paragraph));
    return document;
}

// The document's body: what follows the colour table.
std::string bodyOf(const std::string& rtf)
{
    const std::size_t tableEnd = rtf.find(";}\n", rtf.find("{\\colortbl"));
    return rtf.substr(tableEnd + 3);
}

bool isSevenBit(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct EscapeCase {
    std::string name;
    std::u16string text;
    std::string written;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class RtfWriterEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(RtfWriterEscapes, WritesSevenBitText)
{
    const std::string rtf = writeRtf(oneRun(GetParam().text));
    EXPECT_EQ(bodyOf(rtf), "\\pard\\ltrpar\\ql\\plain\\ltrch\\f0\\fs24\\cf0 " + GetParam().written + "}\n");
    EXPECT_TRUE(isSevenBit(rtf));
    EXPECT_EQ(readRtf(rtf).paragraphs.at(0).text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfWriterEscapes,
                         testing::Values(EscapeCase{"Ascii", u"Sharp, 5 ways!", "Sharp, 5 ways!"},
                                         EscapeCase{"LeadingSpaceAndDigit", u" 5", " 5"},
                                         EscapeCase{"Symbols", u"a\\b{c}d", "a\\\\b\\{c\\}d"},
                                         EscapeCase{"BackslashBeforeWord", u"\\par", "\\\\par"},
                                         EscapeCase{"TabAndLineBreak", u"a\tb\u2028c", "a\\tab b\\line c"},
                                         EscapeCase{"Latin", u"caf\u00E9", "caf\\u233?"},
                                         EscapeCase{"Pashto", u"\u06AB\u0693", "\\u1707?\\u1683?"},
                                         EscapeCase{"PastSignedSixteenBits", u"\uF020\uFFFD", "\\u-4064?\\u-3?"},
                                         EscapeCase{"SurrogatePair", u"\U0001F600", "\\u-10179?\\u-8704?"}),
                         [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST(RtfWriter, BuildsFontAndColourTablesInOrderOfFirstUse)
{
    RichDocument document = oneRun(u"a", "Verdana", Rgb{128, 0, 0});
    TextRun pashto;
    pashto.text = u"b";
    pashto.font = "PashtoReshad";
    pashto.color = Rgb{0, 128, 0};
    TextRun automatic;
    automatic.text = u"c";
    automatic.font = "Verdana";
    document.paragraphs[0].runs.push_back(pashto);
    document.paragraphs[0].runs.push_back(automatic);
    document.paragraphs[0].runs.push_back(pashto);
    const std::string rtf = writeRtf(document);
    EXPECT_EQ(rtf.substr(0, rtf.find("\\pard")),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil\\fcharset0 PashtoReshad;}}\n"
              "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green128\\blue0;}\n");
    EXPECT_EQ(bodyOf(rtf), "\\pard\\ltrpar\\ql\\plain\\ltrch\\f0\\fs24\\cf1 a\\plain\\ltrch\\f1\\fs24\\cf2 b"
                           "\\plain\\ltrch\\f0\\fs24\\cf0 c\\plain\\ltrch\\f1\\fs24\\cf2 b}\n");
}

TEST(RtfWriter, EscapesFontNames)
{
    const std::string rtf = writeRtf(oneRun(u"x", "A;B{\\}\xC3\xA9"));
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset0 A\\u59?B\\{\\\\\\}\\u233?;}"), std::string::npos) << rtf;
    EXPECT_TRUE(isSevenBit(rtf));
    EXPECT_EQ(readRtf(rtf).paragraphs.at(0).runs.at(0).font, "A;B{\\}\xC3\xA9");
}

TEST(RtfWriter, SeparatesParagraphsAndWritesTheirFormat)
{
    RichDocument document = oneRun(u"one");
    Paragraph second = document.paragraphs[0];
    second.runs[0].text = u"two";
    second.runs[0].rightToLeft = true;
    second.runs[0].language = 1123;
    second.alignment = Alignment::Right;
    second.rightToLeft = true;
    second.firstIndent = -360;
    second.leftIndent = 120;
    second.rightIndent = 360;
    second.tabStops = {360, 720};
    document.paragraphs.push_back(second);
    document.paragraphs[0].alignment = Alignment::Center;
    EXPECT_EQ(bodyOf(writeRtf(document)),
              "\\pard\\ltrpar\\qc\\plain\\ltrch\\fs24\\rtlch\\f0\\fs24\\af0\\afs24\\ltrch\\cf0 one\\par\n"
              "\\pard\\rtlpar\\qr\\fi-360\\li120\\ri360\\tx360\\tx720"
              "\\plain\\ltrch\\fs24\\rtlch\\f0\\fs24\\af0\\afs24\\cf0\\lang1123 two}\n");
}

// Pashto goes out as a right-to-left run whose font has the Arabic
// character set, with its font and size also named as the associated ones,
// as word processors expect; the empty lines and the English text stay left
// to right. The Arabic font is never named for left-to-right text: LibreOffice
// made a second font of it, "PashtoReshad1".
TEST(RtfWriter, MarksPashtoRunsRightToLeftWithAnArabicFont)
{
    const std::string rtf = writeRtf(composeEntry(kEnglishToPashtoLook, u"Sharp", u"\u062A\u06D0\u0632"));
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}{\\f1\\fnil\\fcharset0 Verdana;}"
                       "{\\f2\\fnil\\fcharset178 PashtoReshad;}}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\plain\\ltrch\\f1\\fs28\\cf1 Sharp\\par"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\plain\\ltrch\\fs24\\rtlch\\f2\\fs24\\af2\\afs24\\cf2 \\u1578?\\u1744?\\u1586?\\par"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\plain\\ltrch\\fs24\\rtlch\\f2\\fs24\\af2\\afs24\\ltrch\\cf2 }"), std::string::npos) << rtf;
}

// Each look's Pashto font, that of its empty lines included, is named only
// after \rtlch: named after \ltrch as well, it became a second, numbered
// font in LibreOffice.
TEST(RtfWriter, NamesTheArabicFontOnlyForRightToLeftText)
{
    const std::u16string pashto = u"\u062A\u06D0\u0632";
    for (const RichDocument& panel :
         {composeEntry(kEnglishToPashtoLook, u"Sharp", pashto), composeEntry(kPashtoToEnglishLook, pashto, u"sharp")}) {
        const std::string rtf = writeRtf(panel);
        const std::smatch entry = [&rtf] {
            std::smatch match;
            std::regex_search(rtf, match, std::regex("\\{(\\\\f[0-9]+)\\\\fnil\\\\fcharset178 PashtoReshad;"));
            return match;
        }();
        ASSERT_FALSE(entry.empty()) << rtf;
        const std::string pashtoFont = entry[1];
        const std::string body = bodyOf(rtf);
        const std::regex control("\\\\(rtlch|ltrch|f[0-9]+)(?![0-9])");
        bool rightToLeft = false;
        int named = 0;
        for (auto it = std::sregex_iterator(body.begin(), body.end(), control); it != std::sregex_iterator(); ++it) {
            const std::string word = (*it)[0];
            if (word == "\\rtlch" || word == "\\ltrch") {
                rightToLeft = word == "\\rtlch";
            } else if (word == pashtoFont) {
                EXPECT_TRUE(rightToLeft) << "named after \\ltrch at " << it->position() << " in " << body;
                ++named;
            }
        }
        EXPECT_GE(named, 2) << body;  // the Pashto text and the empty lines after it
    }
}

// A run's language must not carry over to the next run, which has none.
TEST(RtfWriter, RunsDoNotInheritFormat)
{
    RichDocument document = oneRun(u"a");
    document.paragraphs[0].runs[0].language = 1123;
    TextRun plain;
    plain.text = u"b";
    document.paragraphs[0].runs.push_back(plain);
    EXPECT_EQ(readRtf(writeRtf(document)), document);
}

TEST(RtfWriter, WritesAnEmptyDocument)
{
    const std::string rtf = writeRtf(RichDocument());
    EXPECT_EQ(rtf, "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset0 ;}}\n{\\colortbl ;}\n}\n");
    EXPECT_TRUE(readRtf(rtf).paragraphs.empty());
}

struct PanelCase {
    std::string name;
    const EntryLook* look;
    std::u16string headword;
    std::u16string meaning;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class RtfPanelRoundTrip : public testing::TestWithParam<PanelCase> {};

// What the copy writes, our reader gives back: texts, fonts, sizes,
// colours, alignment and direction of all six lines, the empty ones too.
TEST_P(RtfPanelRoundTrip, ReadsBackWhatWasWritten)
{
    const RichDocument panel = composeEntry(*GetParam().look, GetParam().headword, GetParam().meaning);
    EXPECT_EQ(readRtf(writeRtf(panel)), panel);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfPanelRoundTrip,
                         testing::Values(PanelCase{"Sharp", &kEnglishToPashtoLook, u"Sharp",
                                                   u"\u062A\u06D0\u0632\u060C \u06AB\u0693\u0646\u062F\u06CC"},
                                         PanelCase{"EmptyMeaning", &kEnglishToPashtoLook, u"Sender", u""},
                                         PanelCase{"TrailingBlanksAndSymbols", &kEnglishToPashtoLook, u"C:\\ {x}  ",
                                                   u"\u06CD\t\u0645\u0627\u0646\u0627."},
                                         PanelCase{"PashtoHeadword", &kPashtoToEnglishLook, u"\u062A\u06D0\u0631\u0647",
                                                   u"sharp, keen"}),
                         [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

}  // namespace

#include <gtest/gtest.h>

#include "core/EntryComposition.h"
#include "RichTextPrinting.h"

using namespace varkelo;

namespace {

const std::u16string kPashtoWord = u"\u062A\u06D0\u0632\u060C \u06AB\u0693\u0646\u062F\u06CC";  // "sharp, quick"
constexpr Rgb kMaroon{128, 0, 0};
constexpr Rgb kGreen{0, 128, 0};

// One expected line of the panel.
struct Line {
    std::u16string text;
    std::string font;
    int halfPoints;
    std::optional<Rgb> color;
    Alignment side;
};

RichDocument panelOf(const std::vector<Line>& lines)
{
    RichDocument document;
    for (const Line& line : lines) {
        TextRun run;
        run.text = line.text;
        run.font = line.font;
        run.halfPoints = line.halfPoints;
        run.color = line.color;
        run.rightToLeft = readsRightToLeft(line.text);
        Paragraph paragraph;
        paragraph.alignment = line.side;
        paragraph.rightToLeft = true;
        paragraph.runs.push_back(std::move(run));
        document.paragraphs.push_back(std::move(paragraph));
    }
    return document;
}

struct CompositionCase {
    std::string name;
    const EntryLook* look;
    std::u16string headword;
    std::u16string meaning;
    std::vector<Line> lines;
};

void PrintTo(const CompositionCase& c, std::ostream* out) { *out << c.name; }

class EntryComposition : public testing::TestWithParam<CompositionCase> {};

// The panel's six lines: the cleared panel's 8 pt window font on the first,
// then each text with the attributes and side set before it, the empty lines
// included; a Pashto headword stays at the right edge, where the cleared
// panel starts its right-to-left reading.
TEST_P(EntryComposition, GivesEveryLineItsAttributesAndSide)
{
    const CompositionCase& c = GetParam();
    EXPECT_EQ(composeEntry(*c.look, c.headword, c.meaning), panelOf(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryComposition,
    testing::Values(CompositionCase{"EnglishToPashto",
                                    &kEnglishToPashtoLook,
                                    u"Sharp",
                                    kPashtoWord,
                                    {{u"", "MS Sans Serif", 16, std::nullopt, Alignment::Right},
                                     {u"Sharp", "Verdana", 28, kMaroon, Alignment::Left},
                                     {u"", "Verdana", 28, kMaroon, Alignment::Left},
                                     {u"", "Verdana", 28, kMaroon, Alignment::Left},
                                     {kPashtoWord, "PashtoReshad", 24, kGreen, Alignment::Right},
                                     {u"", "PashtoReshad", 24, kGreen, Alignment::Right}}},
                    CompositionCase{
                        "PashtoToEnglish",
                        &kPashtoToEnglishLook,
                        u"\u0627",
                        u"THE FIRST LETTER OF THE PASHTO ALPHABET",
                        {{u"", "MS Sans Serif", 16, std::nullopt, Alignment::Right},
                         {u"\u0627", "PashtoReshad", 28, kMaroon, Alignment::Right},
                         {u"", "PashtoReshad", 28, kMaroon, Alignment::Right},
                         {u"", "PashtoReshad", 28, kMaroon, Alignment::Right},
                         {u"THE FIRST LETTER OF THE PASHTO ALPHABET", "Verdana", 24, kGreen, Alignment::Left},
                         {u"", "Verdana", 24, kGreen, Alignment::Left}}},
                    // Empty texts take the attributes set before them as any text would.
                    CompositionCase{"EmptyHeadwordAndMeaning",
                                    &kEnglishToPashtoLook,
                                    u"",
                                    u"",
                                    {{u"", "MS Sans Serif", 16, std::nullopt, Alignment::Right},
                                     {u"", "Verdana", 28, kMaroon, Alignment::Left},
                                     {u"", "Verdana", 28, kMaroon, Alignment::Left},
                                     {u"", "Verdana", 28, kMaroon, Alignment::Left},
                                     {u"", "PashtoReshad", 24, kGreen, Alignment::Right},
                                     {u"", "PashtoReshad", 24, kGreen, Alignment::Right}}},
                    // Texts go in exactly as stored, trailing blanks and RTF's own symbols included.
                    CompositionCase{"TextsAsStored",
                                    &kPashtoToEnglishLook,
                                    u"\u0627\u0628\u0644 ",
                                    u"bare, bared feet {\\} ",
                                    {{u"", "MS Sans Serif", 16, std::nullopt, Alignment::Right},
                                     {u"\u0627\u0628\u0644 ", "PashtoReshad", 28, kMaroon, Alignment::Right},
                                     {u"", "PashtoReshad", 28, kMaroon, Alignment::Right},
                                     {u"", "PashtoReshad", 28, kMaroon, Alignment::Right},
                                     {u"bare, bared feet {\\} ", "Verdana", 24, kGreen, Alignment::Left},
                                     {u"", "Verdana", 24, kGreen, Alignment::Left}}}),
    [](const testing::TestParamInfo<CompositionCase>& info) { return info.param.name; });

// Pashto text is marked as reading right to left, so that word processors
// shape it with their right-to-left rules; English text, digits and blanks are not.
TEST(EntryComposition, MarksOnlyRightToLeftTextAsSuch)
{
    const RichDocument panel = composeEntry(kEnglishToPashtoLook, u"Sharp 1.", kPashtoWord);
    EXPECT_FALSE(panel.paragraphs[1].runs[0].rightToLeft);
    EXPECT_TRUE(panel.paragraphs[4].runs[0].rightToLeft);
    EXPECT_TRUE(readsRightToLeft(u"ok \uFEFC"));  // a presentation form of lam-alef
    EXPECT_FALSE(readsRightToLeft(u"ok \u00E9 \u2028 1"));
}

TEST(EntryComposition, WindowFontPixelsAreWholePoints)
{
    EXPECT_EQ(wholePointsOfPixels(11), 8);
    EXPECT_EQ(wholePointsOfPixels(16), 12);
    EXPECT_EQ(wholePointsOfPixels(13), 10);
}

}  // namespace

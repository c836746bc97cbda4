#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "core/RtfReader.h"
#include "core/Utf.h"
#include "RichTextPrinting.h"

using namespace varkelo;

namespace {

std::string plainTextOf(std::string_view rtf) { return utf16ToUtf8(readRtf(rtf).plainText()); }

struct TextCase {
    std::string name;
    std::string rtf;
    std::string text;  // UTF-8, paragraphs joined by LF
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class RtfReaderText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, ReadsTheText) { EXPECT_EQ(plainTextOf(GetParam().rtf), GetParam().text); }

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderText,
    testing::Values(
        TextCase{"Plain", "{\\rtf1 Hello world}", "Hello world"},
        TextCase{"EscapedSymbols", "{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        TextCase{"OneSpaceEndsAControlWord", "{\\rtf1\\ansi  two\\fs20x}", " twox"},
        TextCase{"LineEndsIgnored", "{\\rtf1 ab\r\ncd\n\r}", "abcd"},
        TextCase{"BackslashLineEndIsParagraph", "{\\rtf1 ab\\\ncd\\\r\nef}", "ab\ncd\nef"},
        TextCase{"HexInWestern", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 CAF\\'C9}", "caf\xC3\xA9 CAF\xC3\x89"},
        TextCase{"HexInDocumentCodePage", "{\\rtf1\\ansi\\ansicpg1256 \\'cf\\'c7 \\'81}", "دا پ"},
        TextCase{"HexInFontCharset",
                 "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset178 Arial;}"
                 "{\\f2\\fcharset204 Arial;}}\\f1\\'cf\\f0\\'e9\\f2\\'c4\\'e0}",
                 "د\xC3\xA9Да"},
        // Hebrew and Vietnamese converters hold a letter back for a possible
        // combining mark: the last one must still arrive.
        TextCase{"LastLetterInHebrew", "{\\rtf1\\ansi\\ansicpg1255 \\'f9\\'ec\\'e5\\'ed}", "שלום"},
        TextCase{"LastLetterInVietnamese", "{\\rtf1\\ansi\\ansicpg1258 \\'c3}", "Ă"},
        TextCase{"HexInFontCodePage", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1253 Greek;}}\\f0\\'e1}", "α"},
        TextCase{"DefaultCharsetTakesDocumentCodePage",
                 "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 Any;}}\\f0\\'c4}", "Д"},
        TextCase{"TwoByteCodePage", "{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0\\'82\\'a0}", "あ"},
        TextCase{"RawHighBytes", "{\\rtf1\\ansi caf\xE9}", "caf\xC3\xA9"},
        TextCase{"ByteOutsideCodePage", "{\\rtf1\\ansi a\\'81b}",
                 "a\xEF\xBF\xBD"
                 "b"},
        TextCase{"UnfinishedTwoByteCharacter", "{\\rtf1{\\fonttbl{\\f0\\fcharset128 G;}}\\f0 a\\'82}", "a\xEF\xBF\xBD"},
        TextCase{"UnicodeWithFallback", "{\\rtf1\\uc1 \\u1707?x\\u1744\\'3fy}", "ګxېy"},
        TextCase{"UnicodeNegative", "{\\rtf1\\u-21504?}", "가"},
        TextCase{"UnicodeSurrogatePair", "{\\rtf1\\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        TextCase{"UnicodePastBmp", "{\\rtf1\\uc0\\u128512 !}", "\xF0\x9F\x98\x80!"},
        TextCase{"UnicodeOutOfRange", "{\\rtf1\\uc0\\u99999999999999 !}", "\xEF\xBF\xBD!"},
        TextCase{"UnicodeControlCharacterDropped", "{\\rtf1\\uc0\\u0 \\u13 a}", "a"},
        TextCase{"TwoFallbackBytes", "{\\rtf1\\uc2\\u1707\\'81\\'82x}", "ګx"},
        TextCase{"NoFallback", "{\\rtf1\\uc0\\u1707 x}", "ګx"},
        TextCase{"FallbackEndsAtGroupBrace", "{\\rtf1\\uc3\\u1707?{x}y}", "ګxy"},
        TextCase{"FallbackCountIsGroupLocal", "{\\rtf1{\\uc3 a}\\u1707?x}", "aګx"},
        TextCase{"FallbackSkipsAControlWordAsOne", "{\\rtf1\\uc1\\u1707\\tab x}", "ګx"},
        TextCase{"TabsAndLineBreaks", "{\\rtf1 a\\tab b\\line c\td}", "a\tb\u2028c\td"},
        TextCase{"NamedCharacters", "{\\rtf1\\emdash\\endash\\~\\_\\-\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
                 "—–\u00A0\u2011\u00AD‘’“”•"},
        TextCase{"UnknownWordsSkipped", "{\\rtf1\\viewkind4\\nowidctlpar\\sl276\\slmult1 text\\zzz9 !}", "text!"},
        TextCase{"IgnorableDestination", "{\\rtf1 a{\\*\\generator Msftedit 5.41.15.1507;}b}", "ab"},
        TextCase{"UnknownIgnorableWithNestedGroups", "{\\rtf1 a{\\*\\unknown x{y{z}}\\par w}b}", "ab"},
        TextCase{"StarLaterInAGroupIgnored", "{\\rtf1 a{b\\*c}d}", "abcd"},
        TextCase{"TablesAreNotText",
                 "{\\rtf1{\\fonttbl{\\f0\\fswiss Verdana;}}{\\colortbl ;\\red1\\green2\\blue3;}"
                 "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}text}",
                 "text"},
        TextCase{"PictureWithBinaryData", "{\\rtf1 a{\\pict\\wmetafile8\\bin6 }{}\\{x}b}", "ab"},
        TextCase{"BinaryLongerThanInput", "{\\rtf1 a{\\pict\\bin999999999999 xy}", "a"},
        TextCase{"FieldResultKept", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
        TextCase{"HeaderAndFooterSkipped", "{\\rtf1{\\header h}{\\footer f}{\\footnote n}body}", "body"},
        TextCase{"ParagraphsSeparated", "{\\rtf1 A\\par B}", "A\nB"},
        TextCase{"FinalParClosesLastParagraph", "{\\rtf1 A\\par B\\par\r\n}", "A\nB"},
        TextCase{"EmptyParagraphBeforeFinalPar", "{\\rtf1 A\\par\\par}", "A\n"},
        TextCase{"PardAfterFinalParMakesEmptyParagraph", "{\\rtf1 A\\par\\pard\\qr}", "A\n"},
        TextCase{"OnlyFormattingMakesNoParagraph", "{\\rtf1\\ansi\\fs20}", ""},
        TextCase{"AfterTheDocumentIgnored", "{\\rtf1 a}b{c}", "a"},
        TextCase{"UnmatchedCloseBraces", "}}{\\rtf1 a}", "a"},
        TextCase{"UnclosedGroups", "{\\rtf1 a{b{\\fs30 c", "abc"}, TextCase{"TruncatedHexEscape", "{\\rtf1 a\\'4", "a"},
        TextCase{"HexEscapeWithoutDigits", "{\\rtf1 a\\'zz}", "azz"}, TextCase{"TrailingBackslash", "{\\rtf1 a\\", "a"},
        TextCase{"HyphenWithoutDigitsIsText", "{\\rtf1\\fs-x}", "-x"},
        TextCase{"NulsAndControlBytesDropped", "{\\rtf1 a" + kNul + "b\x01\x7F" + kNul + "c}", "abc"},
        TextCase{"NoDocumentGroup", "plain words", "plain words"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Builders that keep the expected documents short.
TextRun run(std::u16string text, std::string font = "", int halfPoints = 24, std::optional<Rgb> color = {})
{
    TextRun result;
    result.text = std::move(text);
    result.font = std::move(font);
    result.halfPoints = halfPoints;
    result.color = color;
    return result;
}

TextRun rightToLeft(TextRun base, int language)
{
    base.rightToLeft = true;
    base.language = language;
    return base;
}

Paragraph paragraph(std::vector<TextRun> runs, Alignment alignment = Alignment::Left)
{
    Paragraph result;
    result.runs = std::move(runs);
    result.alignment = alignment;
    return result;
}

Paragraph indented(Paragraph base, int first, int left, int right, std::vector<int> tabs, bool rtl = false)
{
    base.firstIndent = first;
    base.leftIndent = left;
    base.rightIndent = right;
    base.tabStops = std::move(tabs);
    base.rightToLeft = rtl;
    return base;
}

constexpr Rgb kMaroon{128, 0, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kGrey{51, 51, 51};

struct FormatCase {
    std::string name;
    std::string rtf;
    std::vector<Paragraph> paragraphs;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class RtfReaderFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(RtfReaderFormat, ReadsTheFormatting) { EXPECT_EQ(readRtf(GetParam().rtf).paragraphs, GetParam().paragraphs); }

const std::string kTables =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}{\\f1\\fnil PashtoReshad;}}"
    "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green128\\blue0;}";

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderFormat,
    testing::Values(
        FormatCase{"FontsSizesColours",
                   kTables + "\\f0\\fs28\\cf1 Sharp\\f1\\fs24\\cf2 tez}",
                   {paragraph({run(u"Sharp", "Verdana", 28, kMaroon), run(u"tez", "PashtoReshad", 24, kGreen)})}},
        FormatCase{"EqualFormattingMergesRuns",
                   kTables + "\\cf1 a\\fs24 b{\\cf1 c}}",
                   {paragraph({run(u"abc", "Verdana", 24, kMaroon)})}},
        FormatCase{"GroupsScopeCharacterFormat",
                   kTables + "a{\\fs40\\f1 b}c}",
                   {paragraph({run(u"a", "Verdana"), run(u"b", "PashtoReshad", 40), run(u"c", "Verdana")})}},
        FormatCase{"PlainRestoresDefaults",
                   kTables + "\\f1\\fs40\\cf1\\lang1123\\rtlch a\\plain b}",
                   {paragraph({rightToLeft(run(u"a", "PashtoReshad", 40, kMaroon), 1123), run(u"b", "Verdana")})}},
        FormatCase{"DefaultFontIsDeff",
                   "{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 B;}}x\\f0 y}",
                   {paragraph({run(u"x", "B"), run(u"y", "A")})}},
        FormatCase{"UnknownFontHasNoName", kTables + "\\f7 x}", {paragraph({run(u"x")})}},
        FormatCase{"AutomaticAndMissingColours",
                   kTables + "\\cf0 a\\cf2 b\\cf9 c}",
                   {paragraph({run(u"a", "Verdana"), run(u"b", "Verdana", 24, kGreen), run(u"c", "Verdana")})}},
        FormatCase{"FirstColourEntryMayBeAColour",
                   "{\\rtf1{\\colortbl\\red255\\green0\\blue0;}\\cf0 x}",
                   {paragraph({run(u"x", "", 24, Rgb{255, 0, 0})})}},
        FormatCase{"ColourComponentsClamped",
                   "{\\rtf1{\\colortbl;\\red999\\green-5\\blue7;}\\cf1 x}",
                   {paragraph({run(u"x", "", 24, Rgb{255, 0, 7})})}},
        FormatCase{"FontTableWithoutGroups",
                   "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times New Roman;}\\f1 x}",
                   {paragraph({run(u"x", "Times New Roman")})}},
        FormatCase{"FontNameTrimmedAndCut",
                   "{\\rtf1{\\fonttbl{\\f0   A font name that goes on well past the limit ;}}\\f0 x}",
                   {paragraph({run(u"x", "A font name that goes on well p")})}},
        FormatCase{"FontNameEscapes",
                   "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 020b}Caf\\'e9\\u1575?\\{;}}\\f0 x}",
                   {paragraph({run(u"x", "Caf\xC3\xA9\xD8\xA7{")})}},
        FormatCase{"Alignments",
                   "{\\rtf1\\ql a\\par\\qr b\\par\\qc c\\par\\qj d\\par\\qd e}",
                   {paragraph({run(u"a")}), paragraph({run(u"b")}, Alignment::Right),
                    paragraph({run(u"c")}, Alignment::Center), paragraph({run(u"d")}, Alignment::Justify),
                    paragraph({run(u"e")}, Alignment::Justify)}},
        FormatCase{"IndentsAndTabStopsLastUntilPard",
                   "{\\rtf1\\pard\\fi-360\\li360\\ri120\\tx720\\tx360\\tx360 a\\par b\\par\\pard c}",
                   {indented(paragraph({run(u"a")}), -360, 360, 120, {360, 720}),
                    indented(paragraph({run(u"b")}), -360, 360, 120, {360, 720}), paragraph({run(u"c")})}},
        FormatCase{"DirectionAndResets",
                   "{\\rtf1\\rtlpar\\qr\\ri360 a\\par\\ltrpar b\\par\\pard c}",
                   {indented(paragraph({run(u"a")}, Alignment::Right), 0, 0, 360, {}, true),
                    indented(paragraph({run(u"b")}, Alignment::Right), 0, 0, 360, {}, false), paragraph({run(u"c")})}},
        FormatCase{"EmptyParagraphKeepsItsMarkFormat",
                   kTables + "\\fs40 a\\par\\f1\\fs20\\cf2\\par}",
                   {paragraph({run(u"a", "Verdana", 40)}), paragraph({run(u"", "PashtoReshad", 20, kGreen)})}},
        FormatCase{"ParagraphFormatInAGroupEndsWithIt", "{\\rtf1{\\qc a}\\par}", {paragraph({run(u"a")})}},
        FormatCase{"HugeNumbersClamped",
                   "{\\rtf1\\fs99999999999999999999\\fi-99999999999\\li99999999999\\ri-5\\tx99999999999"
                   "\\lang999999999 x}",
                   {indented(paragraph({[] {
                                 TextRun r = run(u"x", "", 3276);
                                 r.language = 0xFFFF;
                                 return r;
                             }()}),
                             -31680, 31680, -5, {31680})}},
        FormatCase{"TinyFontSizesClamped", "{\\rtf1\\fs0 a\\fs-8 b}", {paragraph({run(u"ab", "", 2)})}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(RtfReader, KeepsAtMostSixtyFourTabStops)
{
    std::string rtf = "{\\rtf1";
    for (int stop = 100; stop > 0; --stop)
        rtf += "\\tx" + std::to_string(stop * 10);
    const RichDocument document = readRtf(rtf + " x}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const std::vector<int>& stops = document.paragraphs[0].tabStops;
    ASSERT_EQ(stops.size(), 64u);
    EXPECT_TRUE(std::is_sorted(stops.begin(), stops.end()));
    EXPECT_EQ(stops.front(), 370);
}

// The shape of our English help document: header, tables, generator,
// hanging-indent items and a closing empty paragraph in another font.
TEST(RtfReader, ReadsAnEnglishHelpDocument)
{
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red51\\green51\\blue51;}\r\n"
        "{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1\\pard\\fi-360\\li360\\tx360\\cf1\\f0\\fs16 "
        "1.\\tab Click this to select English to Pashto dictionary.\\par\r\n"
        "2.\\tab Copies all content of the Meaning box.\\par\r\n"
        "\\pard\\fi-270\\li270\\tx270\\cf0\\f1\\fs20\\par\r\n}\r\n";
    const Paragraph item = indented(Paragraph(), -360, 360, 0, {360});
    Paragraph first = item;
    first.runs = {run(u"1.\tClick this to select English to Pashto dictionary.", "Verdana", 16, kGrey)};
    Paragraph second = item;
    second.runs = {run(u"2.\tCopies all content of the Meaning box.", "Verdana", 16, kGrey)};
    Paragraph closing = indented(paragraph({run(u"", "Arial", 20)}), -270, 270, 0, {270});
    EXPECT_EQ(readRtf(rtf).paragraphs, (std::vector<Paragraph>{first, second, closing}));
}

// The shape of our Pashto help document: code page 1256 escapes under an
// Arabic-charset font, Unicode escapes for the letters 1256 lacks, language
// tags, a blank in another font, and no empty paragraph after the last item.
TEST(RtfReader, ReadsAPashtoHelpDocument)
{
    const std::string rtf = "{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl"
                            "{\\f0\\fnil\\fprq2\\fcharset178 PashtoReshad;}{\\f1\\fnil\\fprq2\\fcharset0 PashtoReshad;}"
                            "{\\f2\\froman\\fprq2\\fcharset178 Times New Roman;}{\\f3\\fswiss\\fcharset178 Arial;}}\r\n"
                            "{\\colortbl ;\\red51\\green51\\blue51;}\r\n"
                            "{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1"
                            "\\pard\\rtlpar\\fi-360\\ri360\\qr\\cf1\\lang15361\\f0\\rtlch\\fs20 "
                            "1.\\tab \\'cf\\f2  \\f0\\'c7\\'e4\\lang1123\\u1707?\\lang15361\\'d1\\u1744?\\'d2\\u1741?."
                            "\\lang1033\\f1\\ltrch\\par\r\n"
                            "\\lang15361\\f0\\rtlch 9.\\tab \\'81\\u1690?\\'ca\\'e6\\cf0\\lang1123\\f3\\par\r\n}";
    const auto pashto = [](std::u16string text, std::string font = "PashtoReshad", int language = 15361) {
        return rightToLeft(run(std::move(text), std::move(font), 20, kGrey), language);
    };
    const Paragraph item = indented(paragraph({}, Alignment::Right), -360, 0, 360, {}, true);
    Paragraph first = item;
    first.runs = {pashto(u"1.\tد"), pashto(u" ", "Times New Roman"), pashto(u"ان"), pashto(u"ګ", "PashtoReshad", 1123),
                  pashto(u"رېزۍ.")};
    Paragraph ninth = item;
    ninth.runs = {pashto(u"9.\tپښتو")};
    const RichDocument document = readRtf(rtf);
    EXPECT_EQ(document.paragraphs, (std::vector<Paragraph>{first, ninth}));
    EXPECT_EQ(utf16ToUtf8(document.plainText()), "1.\tد انګرېزۍ.\n9.\tپښتو");
}

}  // namespace

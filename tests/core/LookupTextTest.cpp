#include <gtest/gtest.h>

#include <string>

#include "core/LookupText.h"

using namespace varkelo;

namespace {

constexpr std::size_t kBox = 30;  // the search box's limit

struct Selection {
    const char* name;
    std::u16string raw;
    std::size_t limit;
    std::u16string word;
};

void PrintTo(const Selection& selection, std::ostream* out) { *out << selection.name; }

class CleanLookupText : public testing::TestWithParam<Selection> {};

TEST_P(CleanLookupText, LeavesTheWordAsTheUserWouldTypeIt)
{
    EXPECT_EQ(cleanLookupText(GetParam().raw, GetParam().limit), GetParam().word);
}

// The sending copy may clean the text and the running copy clean it again.
TEST_P(CleanLookupText, CleaningTwiceChangesNothing)
{
    const std::u16string once = cleanLookupText(GetParam().raw, GetParam().limit);
    EXPECT_EQ(cleanLookupText(once, GetParam().limit), once);
}

const std::u16string kGrin = u"\U0001F600";                      // one character, two code units
const std::u16string kPashtoWord = u"\u067E\u069A\u062A\u0648";  // پښتو
const std::u16string kAcuteE = u"e\u0301";                       // e with a combining acute accent

INSTANTIATE_TEST_SUITE_P(FirstLine, CleanLookupText,
                         testing::Values(Selection{"PlainWord", u"house", kBox, u"house"},
                                         Selection{"TerminalLineWithItsNewline", u"house\n", kBox, u"house"},
                                         Selection{"OnlyTheFirstLine", u"house\r\nboat", kBox, u"house"},
                                         Selection{"ParagraphSeparator", kPashtoWord + u"\u2029boat", kBox,
                                                   kPashtoWord},
                                         Selection{"NextLine", u"house\u0085boat", kBox, u"house"},
                                         // Dragged from the end of the line before: the word is on the next line.
                                         Selection{"LeadingBreaksSkipped", u"\n \r\n  house\nboat", kBox, u"house"},
                                         Selection{"InnerSpacesKept", u"  ice  cream ", kBox, u"ice  cream"}));

INSTANTIATE_TEST_SUITE_P(
    Trimming, CleanLookupText,
    testing::Values(Selection{"AsciiQuotesAndFullStop", u"\"house.\"", kBox, u"house"},
                    Selection{"TypographicQuotes", u"\u201Chouse\u201D, ", kBox, u"house"},
                    Selection{"SingleQuotesKeepTheApostrophe", u"\u2018don't\u2019", kBox, u"don't"},
                    Selection{"InnerHyphenKept", u"(ice-cream)", kBox, u"ice-cream"},
                    Selection{"Ellipsis", u"house\u2026", kBox, u"house"},
                    Selection{"AsciiEllipsisAndBang", u"house...!?", kBox, u"house"},
                    Selection{"Brackets", u"[{<house>}]", kBox, u"house"},
                    Selection{"DashAndEmphasis", u"\u2014*house*_", kBox, u"house"},
                    Selection{"Guillemets", u"\u00AB " + kPashtoWord + u" \u00BB", kBox, kPashtoWord},
                    Selection{"ArabicComma", kPashtoWord + u"\u060C", kBox, kPashtoWord},
                    Selection{"ArabicSemicolonAndQuestion", u"\u061F" + kPashtoWord + u"\u061B", kBox, kPashtoWord},
                    Selection{"ArabicFullStop", kPashtoWord + u"\u06D4", kBox, kPashtoWord},
                    Selection{"OrnateParentheses", u"\uFD3E" + kPashtoWord + u"\uFD3F", kBox, kPashtoWord},
                    Selection{"SymbolsThatEndWordsStay", u"C++ C#", kBox, u"C++ C#"},
                    Selection{"BidiMarks", u"\u200F\u061C\u200E" + kPashtoWord + u"\u200E\u200F", kBox, kPashtoWord},
                    Selection{"EmbeddingsAndIsolates", u"\u202B\u2067" + kPashtoWord + u"\u2069\u202C", kBox,
                              kPashtoWord},
                    // A ZWNJ keeps the letter before it unjoined inside a Pashto word; at an edge it is noise.
                    Selection{"ZeroWidthNonJoinerInsideKept", u"\u200C\u0645\u06CC\u200C\u0634\u0648\u200C", kBox,
                              u"\u0645\u06CC\u200C\u0634\u0648"},
                    Selection{"ByteOrderMarkAndNoBreakSpace", u"\uFEFF\u00A0house\u202F\u3000", kBox, u"house"},
                    Selection{"LetterKeepsItsMarks", u"caf" + kAcuteE + u".", kBox, u"caf" + kAcuteE},
                    Selection{"PunctuationWithAMarkGoesWhole", u"house.\u0301", kBox, u"house"},
                    Selection{"MarksWithoutALetterAtTheStart", u"\u0301\u064Ehouse", kBox, u"house"},
                    Selection{"OnlySpacesAndBidiMarks", u" \u200E\u200F\u2067 \u2069\t ", kBox, u""},
                    Selection{"OnlyPunctuation", u"\u00AB...\u00BB", kBox, u""}, Selection{"Empty", u"", kBox, u""}));

INSTANTIATE_TEST_SUITE_P(
    HostileText, CleanLookupText,
    testing::Values(
        Selection{"NulAndControlsAtTheEdges", std::u16string(u"\0\x01house\x7F\x9F", 10), kBox, u"house"},
        Selection{"InnerControlsBecomeSpaces", std::u16string(u"ice\0cream\tcone", 14), kBox, u"ice cream cone"},
        Selection{"NoncharacterAsPasteHasIt", u"ho\uFDD0use", kBox, u"ho\uFFFDuse"},
        Selection{"LoneSurrogateAsPasteHasIt", std::u16string(u"ho") + char16_t(0xDC00) + u"use", kBox, u"ho\uFFFDuse"},
        Selection{"PairKept", u"\"" + kGrin + u"\"", kBox, kGrin}));

INSTANTIATE_TEST_SUITE_P(
    Cut, CleanLookupText,
    testing::Values(Selection{"AtTheLimit", u"abcdef", 4, u"abcd"}, Selection{"ExactlyTheLimit", u"abcd", 4, u"abcd"},
                    Selection{"LimitCountsTheTrimmedText", u"  \"abcd\"  ", 4, u"abcd"},
                    Selection{"NeverSplitsAPair", u"abc" + kGrin, 4, u"abc"},
                    Selection{"PairThatFitsExactly", u"ab" + kGrin + u"c", 4, u"ab" + kGrin},
                    Selection{"BeforeALetterWhoseMarkWouldNotFit", u"caf" + kAcuteE, 4, u"caf"},
                    Selection{"LetterWithAllItsMarksFits", u"caf" + kAcuteE + u"s", 5, u"caf" + kAcuteE},
                    // Pashto with its vowel marks: بَ and then دِ whose kasra falls past the limit.
                    Selection{"ArabicVowelMarks", u"\u0628\u064E\u062F\u0650\u0631", 3, u"\u0628\u064E"},
                    Selection{"SpaceLeftAtTheCutIsTrimmed", u"ice cream", 4, u"ice"},
                    Selection{"PunctuationLeftAtTheCutIsTrimmed", u"ice, cream", 5, u"ice"},
                    Selection{"ZeroLimit", u"house", 0, u""},
                    Selection{"NothingButMarksAfterTheFirstLetter", u"a\u0301\u0302\u0303", 2, u""}));

// A whole page selected by accident costs no more than a word, and the
// word at its start still comes through.
TEST(CleanLookupTextSize, AMegabyteSelectionGivesItsFirstWord)
{
    std::u16string page(std::size_t{1} << 20, u' ');
    page.replace(page.size() / 2, 5, u"house");
    EXPECT_EQ(cleanLookupText(page, kBox), u"house");
    page.assign(std::size_t{1} << 20, u'a');
    EXPECT_EQ(cleanLookupText(page, kBox), std::u16string(kBox, u'a'));
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "core/PastedText.h"

using namespace varkelo;

namespace {

struct Paste {
    const char* name;
    std::u16string clipboard;
    std::size_t room;
    std::u16string line;
};

void PrintTo(const Paste& paste, std::ostream* out) { *out << paste.name; }

class PastedLine : public testing::TestWithParam<Paste> {};

TEST_P(PastedLine, HoldsNoBreakAndOnlyWholeCharacters)
{
    EXPECT_EQ(pastedLine(GetParam().clipboard, GetParam().room), GetParam().line);
}

const std::u16string kGrin = u"\U0001F600";  // one character, two code units

INSTANTIATE_TEST_SUITE_P(
    Cases, PastedLine,
    testing::Values(
        Paste{"PlainTextUnchanged", u"shar p", 30, u"shar p"}, Paste{"LineFeed", u"shar\np", 30, u"shar"},
        Paste{"CarriageReturn", u"shar\r\np", 30, u"shar"}, Paste{"VerticalTab", u"shar\vp", 30, u"shar"},
        Paste{"FormFeed", u"shar\fp", 30, u"shar"}, Paste{"InformationSeparator", u"shar\x1Ep", 30, u"shar"},
        Paste{"NextLine", u"shar\u0085p", 30, u"shar"}, Paste{"LineSeparator", u"shar\u2028p", 30, u"shar"},
        Paste{"ParagraphSeparator", u"\u0627\u2029\u0628", 30, u"\u0627"},
        Paste{"BreakFirstLeavesNothing", u"\n\nword", 30, u""}, Paste{"TabIsNoBreak", u"a\tb", 30, u"a\tb"},
        Paste{"LoneHighSurrogateBeforeABreak", std::u16string(u"ab") + char16_t(0xD800) + u"\ncd", 30, u"ab\uFFFD"},
        Paste{"LoneLowSurrogate", std::u16string(u"a") + char16_t(0xDC00) + u"b", 30, u"a\uFFFDb"},
        Paste{"HighSurrogateAtTheEnd", std::u16string(u"a") + char16_t(0xDBFF), 30, u"a\uFFFD"},
        Paste{"PairKept", u"a" + kGrin + u"b", 30, u"a" + kGrin + u"b"},
        Paste{"Noncharacters", u"a\uFDD0b\uFDEFc\uFFFEd\uFFFF", 30, u"a\uFFFDb\uFFFDc\uFFFDd\uFFFD"},
        Paste{"NoncharacterBeyondThePlane", u"a\U0010FFFFb\U0001FFFE", 30, u"a\uFFFDb\uFFFD"},
        Paste{"CutAtTheRoom", u"abcdef", 4, u"abcd"}, Paste{"CutNeverSplitsAPair", u"abc" + kGrin + u"d", 4, u"abc"},
        Paste{"PairThatFitsExactly", u"ab" + kGrin, 4, u"ab" + kGrin}, Paste{"NoRoom", u"abc", 0, u""}));

}  // namespace

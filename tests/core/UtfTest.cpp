#include <gtest/gtest.h>

#include "core/Utf.h"

using namespace varkelo;

TEST(Utf, DecodesAllPlanesAndRoundTrips)
{
    const std::string text = "A\xC3\xA7\xD9\xBE\xE2\x80\x99\xF0\x9F\x98\x80";  // A ç پ ’ 😀
    const auto decoded = decodeUtf8(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, u"A\u00E7\u067E\u2019\U0001F600");
    EXPECT_EQ(utf16ToUtf8(*decoded), text);
}

struct BadUtf8 {
    std::string bytes;
    std::size_t offset;
    std::string reason;
};

void PrintTo(const BadUtf8& bad, std::ostream* out) { *out << bad.reason << " at " << bad.offset; }

class InvalidUtf8 : public testing::TestWithParam<BadUtf8> {};

TEST_P(InvalidUtf8, IsRejectedWithOffsetAndReason)
{
    Utf8Fault fault;
    EXPECT_FALSE(decodeUtf8(GetParam().bytes, &fault));
    EXPECT_EQ(fault.offset, GetParam().offset);
    EXPECT_EQ(fault.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InvalidUtf8,
    testing::Values(BadUtf8{"ab\x80", 2, "unexpected continuation byte"}, BadUtf8{"\xC0\xAF", 0, "invalid lead byte"},
                    BadUtf8{"x\xE0\x80\xAF", 1, "overlong encoding"}, BadUtf8{"\xED\xA0\x80", 0, "encoded surrogate"},
                    BadUtf8{"\xF4\x90\x80\x80", 0, "code point beyond U+10FFFF"},
                    BadUtf8{"ok\xD9", 2, "truncated multi-byte sequence"},
                    BadUtf8{"\xE2\x80z", 0, "truncated multi-byte sequence"}, BadUtf8{"\xFF", 0, "invalid lead byte"}));

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xEF\xBF\xBD"
                                                                       "a");
}

struct UnicodeEscape {
    std::string name;
    long long value;
    std::u16string text;
};

void PrintTo(const UnicodeEscape& escape, std::ostream* out) { *out << escape.name; }

class UnicodeEscapes : public testing::TestWithParam<UnicodeEscape> {};

TEST_P(UnicodeEscapes, DecodeToTheirText) { EXPECT_EQ(decodeUnicodeEscape(GetParam().value), GetParam().text); }

// RTF's \uN counts in signed 16 bits, as its writers give it; some give a
// code point past U+FFFF as it is.
INSTANTIATE_TEST_SUITE_P(Values, UnicodeEscapes,
                         testing::Values(UnicodeEscape{"Ascii", 65, u"A"}, UnicodeEscape{"Pashto", 1744, u"\u06D0"},
                                         UnicodeEscape{"NegativeIsAbove7FFF", -1, u"\uFFFF"},
                                         UnicodeEscape{"NegativeArabicPresentationForm", -400, u"\uFE70"},
                                         UnicodeEscape{"PastFFFFBecomesASurrogatePair", 0x1F600, u"\U0001F600"},
                                         UnicodeEscape{"LastCodePoint", 0x10FFFF, u"\U0010FFFF"},
                                         UnicodeEscape{"BeyondUnicode", 0x110000, u"\uFFFD"},
                                         UnicodeEscape{"BelowSigned16Bits", -70000, u"\uFFFD"},
                                         UnicodeEscape{"TabIsText", 9, u"\t"}, UnicodeEscape{"NulGivesNothing", 0, u""},
                                         UnicodeEscape{"DeleteGivesNothing", 0x7F, u""}),
                         [](const testing::TestParamInfo<UnicodeEscape>& info) { return info.param.name; });

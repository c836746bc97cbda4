#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf.h"
#include "pack/EntryText.h"
#include "SourceFixture.h"

namespace varkelo::pack {
namespace {

TEST(EntryTextTest, SplitsAMeaningIntoTermsForReverse)
{
    const struct {
        std::u16string sense;
        std::vector<std::u16string> terms;
    } cases[] = {
        {u"walk, go; stroll", {u"walk", u"go", u"stroll"}},
        {u"1. go 2. walk", {u"go", u"walk"}},
        {u"1) go 2) walk", {u"go", u"walk"}},
        {u"a 1.5 kg bag", {u"a 1.5 kg bag"}},
        {u"chapter 12", {u"chapter 12"}},
        {u"کتاب، ټوک؛ لیک", {u"کتاب", u"ټوک", u"لیک"}},
        {u"۱. کتاب ۲. لیک", {u"کتاب", u"لیک"}},
        {u" , ;; ", {}},
    };
    for (const auto& test : cases) {
        const auto terms = meaningTerms(test.sense);
        EXPECT_EQ(std::vector<std::u16string>(terms.begin(), terms.end()), test.terms) << utf16ToUtf8(test.sense);
    }
}

// The image's UTF-16 is made from the builder's UTF-8 sixteen or eight
// ASCII bytes at a time: characters of two and three bytes before, across
// and after such runs, and text appended after what a buffer already holds.
TEST(EntryTextTest, MakesCleanTextIntoUtf16AndBack)
{
    const std::string cases[] = {
        "",
        "a",
        "abcdefgh",
        "abcdefghi",
        "abcdefg\xD9\xBE",
        "\xD9\xBE"
        "abcdefghijklmnop",
        "abcdefgh\xE2\x82\xAC"
        "abcdefgh\xE2\x80\xA6",
        "\xDA\xAB\xD9\xBE\xE2\x82\xAC\xDA\xAB\xD9\xBE\xE2\x82\xAC"
        "a",
        "abcdefghijklmno\xD9\xBE",
        "abcdefghijklmnopqrstuvwxyz0123456789ABCD\xE2\x82\xAC"
        "abcdefghijklmnopqrst",
        std::string("nul\0end", 7),
    };
    for (const std::string& text : cases) {
        const std::u16string expected = utf8ToUtf16(text);
        EXPECT_EQ(utf16Length(text), expected.size()) << text;
        std::u16string made = u"held";
        appendUtf16(text, made);
        EXPECT_EQ(made, u"held" + expected) << text;
        std::string back = "held";
        appendUtf8(expected, back);
        EXPECT_EQ(back, "held" + text);
    }
}

// Printable ASCII is kept eight bytes at a time: a space, a control
// character, DEL or a character of several bytes at each place of such a
// run must still be collapsed, left out or kept as one character at a time.
TEST(EntryTextTest, CleansTextAroundItsFastRuns)
{
    const struct {
        std::string text;
        std::string clean;
        bool unusable;
    } cases[] = {
        {"abcdefgh  ijklmnop", "abcdefgh ijklmnop", false},
        {" \t abcdefgh\tijklmnop \n", "abcdefgh ijklmnop", false},
        {"abcdefg\x7Fhijklmnop", "abcdefghijklmnop", true},
        {"abcdefg\x01hijklmnop", "abcdefghijklmnop", true},
        {"\x1F!abcdefghij~", "!abcdefghij~", true},
        {"abc\xC3\xA9"
         "defghijklmnop",
         "abc\xC3\xA9"
         "defghijklmnop",
         false},
        {"abcdefghijklmno\xC2\x90pq", "abcdefghijklmnopq", true},
        {"abcdefghijklmno\xC2\xA0pq", "abcdefghijklmno pq", false},
        {"abcdefgh \xD9\xBE\xD9\xBE abcdefgh", "abcdefgh \xD9\xBE\xD9\xBE abcdefgh", false},
    };
    for (const auto& test : cases) {
        LeftOut leftOut;
        std::string out = "held";
        ASSERT_TRUE(appendCleanText(test.text, out, leftOut)) << test.text;
        EXPECT_EQ(out, "held" + test.clean) << test.text;
        EXPECT_EQ(leftOut.unusable, test.unusable) << test.text;
    }
}

// Eight bytes with single spaces inside are kept as they are: white space
// of one or two bytes at each place, at the ends of such a word and of the
// text included, must still come out as one space between words and none
// at either end.
TEST(EntryTextTest, CollapsesWhiteSpaceAtEachPlaceOfAFastRun)
{
    const std::string words = "ab cdefg hi jklmnop qrs tuvwxyz";
    for (const std::string space : {" ", "  ", "\t", " \n"})
        for (std::size_t at = 0; at <= words.size(); ++at)
            for (const std::size_t second : {at, at + 1, at + 8}) {
                std::string text = words;
                if (second <= text.size())
                    text.insert(second, space);
                text.insert(at, space);
                LeftOut leftOut;
                std::string out = "held";
                ASSERT_TRUE(appendCleanText(text, out, leftOut)) << text;
                EXPECT_EQ(out, "held" + test::collapsedByteAtATime(text)) << '"' << text << '"';
            }
}

TEST(EntryTextTest, CountsSenses)
{
    using namespace std::string_literals;
    const struct {
        std::string senses;
        std::size_t count;
    } cases[] = {{"", 0}, {"a\0"s, 1}, {"first\0second\0"s, 2}, {"\0\0\0"s, 3}};
    for (const auto& test : cases)
        EXPECT_EQ(senseCount(test.senses), test.count) << test.senses;
}

}  // namespace
}  // namespace varkelo::pack

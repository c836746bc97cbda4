#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pack/SenseText.h"
#include "SourceFixture.h"

namespace varkelo::pack {
namespace {

TEST(SenseTextTest, CollapsesEveryRunOfWhiteSpace)
{
    const struct {
        std::string text;
        std::string collapsed;
    } cases[] = {
        {"", ""},
        {" \t\n\v\f\r ", ""},
        {"word", "word"},
        {"  two  words  ", "two words"},
        {"a\tb\nc\rd\fe\vf", "a b c d e f"},
        {"\xD9\xBE \xD8\xA7", "\xD9\xBE \xD8\xA7"},
        {std::string("nul\0 end", 8), std::string("nul\0 end", 8)},
    };
    for (const auto& test : cases)
        EXPECT_EQ(collapseWhitespace(test.text), test.collapsed) << test.text;
}

// Runs, and words with single spaces between them, are copied eight bytes
// at a time: white space of each kind, alone or with more, and control
// bytes that are not white space, at each place of and across such words,
// must come out as a byte at a time would.
TEST(SenseTextTest, CollapsesAnyByteBelowASpaceAtEachPlaceOfARun)
{
    const std::string run = "ab cdefgh\xC3\xA4ij klmn opqrstu v";
    for (const char odd : {' ', '\t', '\n', '\r', '\x01', '\x1F', '\0'})
        for (const std::string& inserted : {std::string(1, odd), std::string(1, odd) + "  "})
            for (std::size_t at = 0; at <= run.size(); ++at)
                for (const std::string& before : {std::string(), std::string("  x "), std::string(9, 'y')}) {
                    std::string text = before + run;
                    text.insert(before.size() + at, inserted);
                    EXPECT_EQ(collapseWhitespace(text), test::collapsedByteAtATime(text)) << int(odd) << " at " << at;
                }
}

// A blank line, or one of white space alone, ends a paragraph; so does a
// numbered line when two or more are, even with nothing after its number.
TEST(SenseTextTest, SplitsParagraphsAtBlankAndNumberedLines)
{
    const struct {
        std::string text;
        std::vector<std::string> senses;
    } cases[] = {
        {"", {}},
        {"one\n  two\n", {"one two"}},
        {"one\n\ntwo\n", {"one", "two"}},
        {"one\n \t \n two\n\n\n", {"one", "two"}},
        {"1. one\n   more\n2. two\n", {"one more", "two"}},
        {"1. one\n2. \nthree\n", {"one", "three"}},
        {"1. only one numbered\nnext\n", {"1. only one numbered next"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(sensesOfParagraphs(test.text), test.senses) << test.text;
}

// ASCII is passed over eight bytes at a time: a faulty byte at each place
// of such a run, and a character cut off at the end, must still be found.
TEST(SenseTextTest, FindsAFaultAnywhereInOrAfterAnAsciiRun)
{
    const std::string ascii = "abcdefghijklmnopq";
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        std::string text = ascii;
        text.insert(at, "\xC0\xAF");
        const std::optional<std::string> fault = utf8Fault(text);
        ASSERT_TRUE(fault.has_value()) << at;
        EXPECT_NE(fault->find("at byte " + std::to_string(at)), std::string::npos) << *fault;
    }
    EXPECT_TRUE(utf8Fault(ascii + "\xD9").has_value());
    EXPECT_TRUE(utf8Fault(ascii + "\xE2\x82").has_value());
    EXPECT_FALSE(utf8Fault(ascii + "\xE2\x82\xAC" + ascii).has_value());
}

}  // namespace
}  // namespace varkelo::pack

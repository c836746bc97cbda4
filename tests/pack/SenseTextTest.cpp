#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pack/SenseText.h"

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

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf.h"
#include "pack/EntryText.h"

namespace varkelo::pack {
namespace {

TEST(EntryTextTest, SplitsAMeaningIntoTermsForReverse)
{
    const struct {
        std::string sense;
        std::vector<std::string> terms;
    } cases[] = {
        {"walk, go; stroll", {"walk", "go", "stroll"}},
        {"1. go 2. walk", {"go", "walk"}},
        {"1) go 2) walk", {"go", "walk"}},
        {"a 1.5 kg bag", {"a 1.5 kg bag"}},
        {"chapter 12", {"chapter 12"}},
        {"کتاب، ټوک؛ لیک", {"کتاب", "ټوک", "لیک"}},
        {"۱. کتاب ۲. لیک", {"کتاب", "لیک"}},
        {" , ;; ", {}},
    };
    for (const auto& test : cases) {
        const auto terms = meaningTerms(test.sense);
        EXPECT_EQ(std::vector<std::string>(terms.begin(), terms.end()), test.terms) << test.sense;
    }
}

TEST(EntryTextTest, TellsPashtoFromItsScript)
{
    EXPECT_TRUE(hasArabicLetter("پښتو"));
    EXPECT_TRUE(hasArabicLetter("book کتاب"));
    EXPECT_FALSE(hasArabicLetter("book"));
    EXPECT_FALSE(hasArabicLetter("Привет, ١٢٣"));  // Arabic-Indic digits are no letters
}

}  // namespace
}  // namespace varkelo::pack

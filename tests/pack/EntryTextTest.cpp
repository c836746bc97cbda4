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

}  // namespace
}  // namespace varkelo::pack

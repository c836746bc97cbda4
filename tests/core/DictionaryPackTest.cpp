#include <gtest/gtest.h>

#include "core/DictionaryPack.h"

using namespace varkelo;

namespace {

Dictionary sample()
{
    return {{u"A", u"Tea ", u"  two  blanks", u""}, {u"\u0627", u"", u"\u0686\u0627\u06CC", u"x"},
            {u"\u0627\u0628\u0644", u"\u0627\u0628\u0644 "}, {u"bare", u" SUNDAY \u2026"}};
}

}  // namespace

TEST(DictionaryPack, RoundTripKeepsEveryCharacterAndOrder)
{
    const Dictionary original = sample();
    const auto unpacked = unpackDictionary(packDictionary(original));
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->eword, original.eword);
    EXPECT_EQ(unpacked->pmean, original.pmean);
    EXPECT_EQ(unpacked->pword, original.pword);
    EXPECT_EQ(unpacked->emean, original.emean);
}

TEST(DictionaryPack, EmptyDictionaryRoundTrips)
{
    const auto unpacked = unpackDictionary(packDictionary({}));
    ASSERT_TRUE(unpacked);
    EXPECT_TRUE(unpacked->eword.empty() && unpacked->pword.empty());
}

TEST(DictionaryPack, DamagedPacksAreRefusedWithAReason)
{
    const std::string packed = packDictionary(sample());
    std::string flipped = packed;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    for (const std::string& damaged : {packed.substr(0, packed.size() - 3), flipped, std::string("VK"), std::string()}) {
        std::string reason;
        EXPECT_FALSE(unpackDictionary(damaged, &reason));
        EXPECT_FALSE(reason.empty());
    }
}

#include <gtest/gtest.h>

#include <random>

#include "core/DictionaryImage.h"
#include "core/PrefixSearch.h"

using namespace varkelo;

namespace {

// Stored order matters: the first match wins, not the alphabetical one.
const WordList kEnglish = {u"A",         u"Clinical", u"Crust",          u"Container",    u"C",
                           u"Political", u"Teat",     u"prefer ",        u"Preferential", u"Tea",
                           u"Well",      u"Well",     u"Vis-\u00E0-vis", u"Fa\u00E7ade",  u"political ",
                           u"Zyme"};

const WordList kPashto = {u"\u0627", u"\u0627\u0628\u0644", u"\u0627\u0628\u0644 ", u"\u06A9\u0648\u0631",
                          u"\u06AB", u"\u06AB\u0644",       u"\u0643\u0648\u0631"};

// The list as the program holds it: the headwords of an image, with its index.
DictionaryImage imageOf(const WordList& headwords)
{
    Dictionary lists;
    lists.eword = headwords;
    lists.pmean.resize(headwords.size());
    return DictionaryImage(lists);
}

struct Lookup {
    std::u16string text;
    int expected;
};

void PrintTo(const Lookup& lookup, std::ostream* out)
{
    *out << "text of " << lookup.text.size() << " characters -> " << lookup.expected;
}

}  // namespace

class EnglishLookup : public testing::TestWithParam<Lookup> {};

TEST_P(EnglishLookup, ScanAndIndexGiveTheFirstMatchInStoredOrder)
{
    const DictionaryImage image = imageOf(kEnglish);
    EXPECT_EQ(findFirstByScan(kEnglish, GetParam().text), GetParam().expected);
    EXPECT_EQ(image.eword().findFirst(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnglishLookup,
                         testing::Values(Lookup{u"c", 1}, Lookup{u"con", 3}, Lookup{u"C", 1}, Lookup{u"tea", 6},
                                         Lookup{u"TEA", 6}, Lookup{u"prefer ", 7}, Lookup{u"prefer", 7},
                                         Lookup{u"prefere", 8}, Lookup{u"political", 5}, Lookup{u"political ", 14},
                                         Lookup{u"well", 10}, Lookup{u"VIS-\u00C0", 12}, Lookup{u"fa\u00C7", 13},
                                         Lookup{u"zyme", 15}, Lookup{u"zymes", -1}, Lookup{u"Zyme ", -1},
                                         Lookup{u"\u0627", -1}, Lookup{u"", 0}));

class PashtoLookup : public testing::TestWithParam<Lookup> {};

// Arabic kaf and gaf are the letters the key map types for them, ک and ګ.
TEST_P(PashtoLookup, ArabicScriptMatchesItsKeyMapLetters)
{
    const DictionaryImage image = imageOf(kPashto);
    EXPECT_EQ(findFirstByScan(kPashto, GetParam().text), GetParam().expected);
    EXPECT_EQ(image.eword().findFirst(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PashtoLookup,
                         testing::Values(Lookup{u"\u0627\u0628\u0644", 1}, Lookup{u"\u0627\u0628\u0644 ", 2},
                                         Lookup{u"\u06AB", 4}, Lookup{u"\u06A9", 3}, Lookup{u"\u0643", 3},
                                         Lookup{u"\u06AF", 4}, Lookup{u"\u06AF\u0644", 5}, Lookup{u"a", -1}));

TEST(PrefixSearch, EmptyListFindsNothing)
{
    EXPECT_EQ(findFirstByScan({}, u"a"), -1);
    EXPECT_EQ(imageOf({}).eword().findFirst(u"a"), -1);
    EXPECT_EQ(imageOf({}).eword().findFirst(u""), -1);
}

// The index must agree with the scan on every text: random lists over a
// small alphabet (so prefixes collide, cases differ and duplicates occur)
// queried with prefixes of entries, near misses and random texts.
TEST(PrefixSearch, IndexAgreesWithScanOnRandomLists)
{
    std::mt19937 random(20261212);
    const std::u16string alphabet = u"aAbB -\u00E0\u00C0\u0627\u06A9";
    const auto randomText = [&](std::size_t maxLength) {
        std::u16string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), u'a');
        for (auto& c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    for (int round = 0; round < 5; ++round) {
        WordList list(4000);
        for (auto& entry : list)
            entry = randomText(7);
        const DictionaryImage image = imageOf(list);
        for (int query = 0; query < 3000; ++query) {
            std::u16string text = randomText(5);
            if (query % 2 == 0) {
                const auto& entry = list[random() % list.size()];
                text = entry.substr(0, random() % (entry.size() + 1));
            }
            ASSERT_EQ(image.eword().findFirst(text), findFirstByScan(list, text)) << "round " << round;
        }
    }
}

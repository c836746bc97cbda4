#include <gtest/gtest.h>

#include <string>

#include "core/PrefixSearch.h"
#include "lookup/TextWordList.h"
#include "core/Utf.h"

using namespace varkelo;

namespace {

// Stored order matters, an empty entry sits in the middle, and the entries
// use one-, two- and three-byte UTF-8 characters.
const WordList kEntries = {u"A",       u"Clinical", u"Crust",         u"Container",      u"C",
                           u"Teat",    u"prefer ",  u"Preferential",  u"Tea",            u"",
                           u"Fa\u00E7ade",          u"Vis-\u00E0-vis", u"\u0391\u03B2\u03B3",
                           u"\u20ACuro",            u"\u06AB\u0644",  u"\u06AF\u0644",  u"Zyme"};

std::string asText(const WordList& list)
{
    std::string text;
    for (const auto& entry : list)
        text += utf16ToUtf8(entry) + '\n';
    return text;
}

class TextSearch : public testing::TestWithParam<std::u16string> {};

// The lookup tool must select exactly what the search box selects.
TEST_P(TextSearch, AgreesWithTheListBoxRule)
{
    const std::string text = asText(kEntries);
    EXPECT_EQ(TextWordList(text).findFirst(GetParam()), findFirstByScan(kEntries, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Queries, TextSearch,
                         testing::Values(u"c", u"con", u"TEA", u"tea", u"prefer", u"prefer ", u"prefere",
                                         u"FA\u00C7", u"vis-\u00C0-VIS", u"\u03B1\u0392", u"\u20AC",
                                         u"\u20ACURO", u"\u20ACurox", u"\u06AF", u"\u06AB\u0644", u"zyme",
                                         u"zymes", u"\U0001F600", u""));

TEST(TextWordList, EntriesComeBackAsWritten)
{
    const std::string text = asText(kEntries);
    const TextWordList list(text);
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        EXPECT_EQ(list.entry(static_cast<int>(i)), utf16ToUtf8(kEntries[i])) << "entry " << i;
    EXPECT_EQ(list.entry(-1), "");
    EXPECT_EQ(list.entry(static_cast<int>(kEntries.size())), "");
}

TEST(TextWordList, LastEntryWithoutLineFeedIsStillAnEntry)
{
    const TextWordList list("Tea\nZyme");
    EXPECT_EQ(list.findFirst(u"zy"), 1);
    EXPECT_EQ(list.entry(1), "Zyme");
    EXPECT_EQ(list.findFirst(u"x"), -1);
}

TEST(TextWordList, EmptyListMatchesNothing)
{
    EXPECT_EQ(TextWordList().findFirst(u""), -1);
    EXPECT_EQ(TextWordList().entry(0), "");
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "core/DictionaryImage.h"
#include "core/KeyMap.h"
#include "core/PrefixSearch.h"
#include "core/SearchFold.h"

using namespace varkelo;

namespace {

struct Fold {
    const char* what;
    std::u16string text;
    std::u16string folded;
};

void PrintTo(const Fold& fold, std::ostream* out) { *out << fold.what; }

DictionaryImage imageOf(const WordList& headwords)
{
    Dictionary lists;
    lists.pword = headwords;
    lists.emean.resize(headwords.size());
    return DictionaryImage(lists);
}

}  // namespace

class SearchFoldCase : public testing::TestWithParam<Fold> {};

TEST_P(SearchFoldCase, FoldsToWhatTheKeyboardTypes) { EXPECT_EQ(searchFold(GetParam().text), GetParam().folded); }

INSTANTIATE_TEST_SUITE_P(
    Arabic, SearchFoldCase,
    testing::Values(
        Fold{"farsi yeh and alef maksura are D's yeh", u"\u0627\u062A\u0631\u06CC\u0634\u0649",
             u"\u0627\u062A\u0631\u064A\u0634\u064A"},
        Fold{"arabic and swash kaf are keheh", u"\u0643\u06AA\u06A9", u"\u06A9\u06A9\u06A9"},
        Fold{"gaf is kaf with ring", u"\u06AF", u"\u06AB"},
        Fold{"heh forms are heh", u"\u06BE\u06C1\u06D5\u06C0", u"\u0647\u0647\u0647\u0647"},
        Fold{"alef with hamza below and wasla are alef", u"\u0625\u0671", u"\u0627\u0627"},
        Fold{"letters with keys of their own stay",
             u"\u0622\u0623\u0624\u0626\u0629\u06D0\u06CD\u067C\u0681\u0685\u0689\u0693\u0696\u069A\u06BC",
             u"\u0622\u0623\u0624\u0626\u0629\u06D0\u06CD\u067C\u0681\u0685\u0689\u0693\u0696\u069A\u06BC"},
        Fold{"urdu retroflex letters are pashto's", u"\u0679\u0688\u068A\u0691", u"\u067C\u0689\u0689\u0693"},
        Fold{"arabic punctuation is ascii", u"\u060C\u061B\u061F\u066A\u06D4", u",;?%."},
        Fold{"digits of both arabic sets are ascii", u"\u0661\u0669\u06F0\u06F8", u"1908"},
        Fold{"harakat, superscript alef and tatweel vanish", u"\u0628\u064E\u0644\u0651\u0640\u0670\u0627",
             u"\u0628\u0644\u0627"},
        Fold{"joiners and bidi marks vanish", u"\u200F\u0645\u200C\u06CC\u200D\u061C\u202B\u2067", u"\u0645\u064A"},
        Fold{"lam-alef ligature is two letters", u"\u0632\u0648\uFEFB\u0646\u0647",
             u"\u0632\u0648\u0644\u0627\u0646\u0647"}));

INSTANTIATE_TEST_SUITE_P(
    Latin, SearchFoldCase,
    testing::Values(Fold{"diacritics go, case folds", u"C\u00F4te \u00C5land Cura\u00E7ao", u"cote aland curacao"},
                    Fold{"latin extended-a", u"\u0141\u00F3d\u017A \u0160koda \u0110or\u0111e", u"lodz skoda dorde"},
                    Fold{"decomposed diacritics go", u"Co\u0302te", u"cote"},
                    Fold{"letters of two", u"Stra\u00DFe \u00C6sop \u0153uvre", u"strasse aesop oeuvre"},
                    Fold{"letters read as another", u"\u00D8re \u0127 \u0131 \u00FE", u"ore h i th"},
                    Fold{"apostrophes", u"d\u2019I o\u02BCc Hawai\u02BBi \u2018x", u"d'i o'c hawai'i 'x"},
                    Fold{"quotes", u"\u201Cok\u201D \u00ABok\u00BB", u"\"ok\" \"ok\""},
                    Fold{"dashes", u"a\u2010b\u2011c\u2013d\u2014e\u2015f\u2212g", u"a-b-c-d-e-f-g"},
                    Fold{"no-break space is a space, soft hyphen vanishes", u"a\u00A0b\u00ADc", u"a bc"},
                    Fold{"signs stay", u"\u00D7\u00F7\u20AC", u"\u00D7\u00F7\u20AC"},
                    Fold{"greek and cyrillic fold case", u"\u0391\u0416", u"\u03B1\u0436"}));

// Each key of the Pashto map types a letter of its own after folding too,
// save the pairs that write one letter: D's yeh and Shift+D's ى, and the
// two typographic apostrophes and guillemets.
TEST(SearchFold, KeysOfTheMapStayApart)
{
    std::u16string seen;
    for (const auto* table : {&UnshiftedKeyMap, &ShiftedKeyMap}) {
        for (const KeyMapEntry& key : *table) {
            const std::u16string folded = searchFold(std::u16string(1, key.character));
            if (folded.empty() || key.character == u'\u0649' || key.character == u'\u2019' ||
                key.character == u'\u00BB')
                continue;
            ASSERT_EQ(folded.size(), 1U) << int(key.character);
            EXPECT_EQ(seen.find(folded[0]), std::u16string::npos) << "two keys fold together: " << int(key.character);
            seen += folded;
        }
    }
}

struct Search {
    const char* what;
    WordList list;
    std::u16string typed;
    int expected;
};

void PrintTo(const Search& search, std::ostream* out) { *out << search.what; }

class FoldedSearch : public testing::TestWithParam<Search> {};

// The scan and the image's index give the same answer, the first in stored
// order whose search form begins with the typed text's.
TEST_P(FoldedSearch, FindsTheFirstInStoredOrder)
{
    const Search& search = GetParam();
    EXPECT_EQ(findFirstByScan(search.list, search.typed), search.expected);
    EXPECT_EQ(imageOf(search.list).pword().findFirst(search.typed), search.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldedSearch,
    testing::Values(
        Search{"typed yeh finds farsi yeh",
               {u"\u0628\u0644\u0627", u"\u0628\u0644\u06CC\u0632"},
               u"\u0628\u0644\u064A",
               1},
        Search{"typed farsi yeh finds yeh",
               {u"\u0628\u0644\u0627", u"\u0628\u0644\u064A\u0632"},
               u"\u0628\u0644\u06CC",
               1},
        Search{"harakat on the headword only", {u"\u0627", u"\u0628\u064E\u0644"}, u"\u0628\u0644", 1},
        Search{"harakat typed only", {u"\u0627", u"\u0628\u0644"}, u"\u0628\u064F\u0644", 1},
        Search{"zwnj inside a headword", {u"\u0627", u"\u0645\u06CC\u200C\u0634\u0648"}, u"\u0645\u064A\u0634", 1},
        Search{"arabic kaf typed", {u"\u0627", u"\u06A9\u0648\u0631"}, u"\u0643\u0648", 1},
        Search{"keheh typed", {u"\u0627", u"\u0643\u0648\u0631"}, u"\u06A9\u0648", 1},
        Search{"ye with tail stays apart", {u"\u06CD", u"\u064A"}, u"\u06CD", 0},
        Search{"first of two that fold equal",
               {u"x", u"\u0628\u0644\u064A\u0632", u"\u0628\u0644\u06CC\u0632"},
               u"\u0628\u0644\u06CC\u0632",
               1},
        Search{"first of two that fold equal, other way",
               {u"x", u"\u0628\u0644\u06CC\u0632", u"\u0628\u0644\u064A\u0632"},
               u"\u0628\u0644\u064A\u0632",
               1},
        Search{"ascii finds diacritics", {u"Costa Rica", u"C\u00F4te d\u2019Ivoire"}, u"cote d'i", 1},
        Search{"diacritics find ascii", {u"Cote", u"Z"}, u"C\u00D4", 0},
        Search{"sharp s and ss are one", {u"Strasse", u"Stra\u00DFe"}, u"stra\u00DF", 0},
        Search{"sharp s half typed", {u"Stra\u00DFe"}, u"stras", 0},
        Search{"sharp s does not reach past its pair", {u"Stra\u00DFe"}, u"strast", -1},
        Search{"quotes and dashes", {u"a", u"\u201Cx\u201D\u2013y"}, u"\"x\"-y", 1},
        Search{"stored order beats case and accents", {u"Resume", u"r\u00E9sum\u00E9", u"RESUME"}, u"r\u00C9s", 0},
        Search{"other script still misses", {u"\u0627"}, u"a", -1}));

// Text of marks alone has no search form: it finds what the empty text
// finds, the first entry, and the window and varkelo-lookup treat it as empty.
TEST(SearchFold, MarksAloneFoldToNothing)
{
    for (const std::u16string text : {u"\u064E\u0650", u"\u200C\u200F", u"\u0640", u"\u0301"})
        EXPECT_TRUE(searchFold(text).empty());
    const WordList list = {u"\u0628", u"\u0627"};
    EXPECT_EQ(imageOf(list).pword().findFirst(u"\u064E"), imageOf(list).pword().findFirst(u""));
}

TEST(SearchFold, PrefixComparisonFollowsTheFoldedOrder)
{
    EXPECT_EQ(compareSearchPrefix(u"Stra\u00DFe", u"strass"), 0);
    EXPECT_LT(compareSearchPrefix(u"Stra\u00DFe", u"strat"), 0);
    EXPECT_GT(compareSearchPrefix(u"Stra\u00DFe", u"strar"), 0);
    EXPECT_LT(compareSearchPrefix(u"ab", u"abc"), 0);
    EXPECT_EQ(compareSearchPrefix(u"\u064E", u""), 0);
}

// The search widens equality only: what the image gives back is the entry
// exactly as supplied.
TEST(SearchFold, StoredTextNeverChanges)
{
    const WordList list = {u"\u0628\u0644\u06CC\u0632", u"C\u00F4te d\u2019Ivoire"};
    const DictionaryImage image = imageOf(list);
    EXPECT_EQ(image.pword()[image.pword().findFirst(u"\u0628\u0644\u064A")], list[0]);
    EXPECT_EQ(image.pword()[image.pword().findFirst(u"cote d'")], list[1]);
}

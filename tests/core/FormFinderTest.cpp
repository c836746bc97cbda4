#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/DictionaryImage.h"
#include "core/EnglishForms.h"
#include "core/FormFinder.h"
#include "core/NearestHeadwords.h"
#include "core/PashtoEndings.h"
#include "core/Utf.h"
#include "ScratchFolder.h"

using namespace varkelo;

namespace {

// A folder of WordNet-like exception lists of the test's own, so that the
// irregular forms do not hang on the machine's data.
class ExceptionFolder {
public:
    ExceptionFolder() : folder_("varkelo-forms")
    {
        write("noun.exc", "geese goose\nmice mouse\n");
        write("verb.exc", "stopped stop\nwent go\n");
        write("adj.exc", "better good well\n");
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_.path() / name, std::ios::binary) << text;
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    test::ScratchFolder folder_;
};

DictionaryImage imageOf(const WordList& english, const WordList& pashto)
{
    Dictionary lists;
    lists.eword = english;
    lists.pmean.resize(english.size());
    lists.pword = pashto;
    lists.emean.resize(pashto.size());
    return DictionaryImage(lists);
}

// "goal" comes before "go" on purpose: a headword equal to the dictionary
// form wins over an earlier one that only begins with it.
const WordList kEnglish = {u"box",    u"city",          u"goal", u"go",    u"good",          u"mouse",
                           u"nation", u"national park", u"stop", u"house", u"Côte d’Ivoire", u"\U0001D400 bold"};
// کور، ښځه، هلک، سړی (with ی), ملګری, لوی
const WordList kPashto = {u"\u06A9\u0648\u0631",
                          u"\u069A\u0681\u0647",
                          u"\u0647\u0644\u06A9",
                          u"\u0633\u0693\u06CC",
                          u"\u0645\u0644\u06AB\u0631\u06CC",
                          u"\u0644\u0648\u06CC"};

struct Case {
    const char* what;
    bool pashto;
    std::u16string text;
    FoundForm::Way way;
    int index;
    std::u16string box;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Finding : public testing::TestWithParam<Case> {};

TEST_P(Finding, FindsTheEntryAndTheTextForTheBox)
{
    const ExceptionFolder data;
    const DictionaryImage image = imageOf(kEnglish, kPashto);
    const Case& c = GetParam();
    const FormFinder finder(c.pashto ? image.pword() : image.eword(), c.pashto, data.path());
    const FoundForm found = finder.find(c.text);
    EXPECT_EQ(found.way, c.way);
    EXPECT_EQ(found.index, c.index);
    EXPECT_EQ(utf16ToUtf8(found.text), utf16ToUtf8(c.box));
}

using W = FoundForm::Way;
INSTANTIATE_TEST_SUITE_P(
    Cases, Finding,
    testing::Values(
        Case{"a beginning as typed", false, u"nat", W::AsGiven, 6, u"nat"},
        Case{"plural", false, u"Nations", W::DictionaryForm, 6, u"nation"},
        Case{"plural in es", false, u"boxes", W::DictionaryForm, 0, u"box"},
        Case{"plural in ies", false, u"cities", W::DictionaryForm, 1, u"city"},
        Case{"possessive", false, u"nation’s", W::DictionaryForm, 6, u"nation"},
        Case{"plural possessive", false, u"nations'", W::DictionaryForm, 6, u"nation"},
        Case{"irregular plural", false, u"mice", W::DictionaryForm, 5, u"mouse"},
        Case{"irregular past: equal before a beginning", false, u"went", W::DictionaryForm, 3, u"go"},
        Case{"irregular comparative", false, u"better", W::DictionaryForm, 4, u"good"},
        Case{"doubled consonant", false, u"stopped", W::DictionaryForm, 8, u"stop"},
        Case{"longest beginning", false, u"housez", W::Beginning, 9, u"house"},
        Case{"beginning keeps its own letters", false, u"Cote d’Ivx", W::Beginning, 10, u"Cote d’Iv"},
        Case{"beginning never splits a pair", false, u"\U0001D400\U0001D401", W::Beginning, 11, u"\U0001D400"},
        Case{"nothing begins so", false, u"zzz", W::Nothing, -1, u""},
        Case{"only marks", false, u"\u0301\u200D", W::Nothing, -1, u""},
        Case{"plural in ونه", true, u"\u06A9\u0648\u0631\u0648\u0646\u0647", W::DictionaryForm, 0,
             u"\u06A9\u0648\u0631"},
        Case{"oblique plural in ونو", true, u"\u06A9\u0648\u0631\u0648\u0646\u0648", W::DictionaryForm, 0,
             u"\u06A9\u0648\u0631"},
        Case{"feminine plural ې of ه", true, u"\u069A\u0681\u06D0", W::DictionaryForm, 1, u"\u069A\u0681\u0647"},
        Case{"feminine oblique و of ه", true, u"\u069A\u0681\u0648", W::DictionaryForm, 1, u"\u069A\u0681\u0647"},
        Case{"animate plural ان", true, u"\u0647\u0644\u06A9\u0627\u0646", W::DictionaryForm, 2, u"\u0647\u0644\u06A9"},
        Case{"oblique plural يو of ی, typed with ي", true, u"\u0633\u0693\u064A\u0648", W::DictionaryForm, 3,
             u"\u0633\u0693\u06CC"},
        Case{"plural of ی written as ي", true, u"\u0645\u0644\u06AB\u0631\u064A", W::AsGiven, 4,
             u"\u0645\u0644\u06AB\u0631\u064A"},
        Case{"feminine adjective", true, u"\u0644\u0648\u064A\u0647", W::DictionaryForm, 5, u"\u0644\u0648\u06CC"},
        Case{"only harakat", true, u"\u064E\u064F", W::Nothing, -1, u""},
        Case{"no stem shorter than two letters", true, u"\u0647\u0648\u0646\u0647", W::Beginning, 2, u"\u0647"}));

TEST(FormFinder, VeryLongWordFindsItsBeginningInFewSearches)
{
    const DictionaryImage image = imageOf(kEnglish, kPashto);
    const FormFinder finder(image.eword(), false, "/nonexistent");
    const std::u16string word = u"house" + std::u16string(1'000'000, u'q');
    const FoundForm found = finder.find(word);
    EXPECT_EQ(found.way, W::Beginning);
    EXPECT_EQ(utf16ToUtf8(found.text), "house");
}

TEST(FormFinder, WithoutWordNetTheRulesStillWorkAndIrregularsMiss)
{
    const DictionaryImage image = imageOf(kEnglish, kPashto);
    const FormFinder finder(image.eword(), false, "/nonexistent");
    EXPECT_EQ(finder.find(u"nations").index, 6);
    EXPECT_NE(finder.find(u"mice").way, W::DictionaryForm);
    EXPECT_EQ(finder.englishFault(), "");
}

TEST(EnglishForms, ABadLineIsNamedAndItsFileLeftOut)
{
    const std::pair<std::string, std::string> cases[] = {
        {"geese goose\nlonely\nmice mouse\n", "line 2: not an inflected form followed by its dictionary forms"},
        {"geese goose\nmice  mouse\n", "line 2: not an inflected form followed by its dictionary forms"},
        {"geese goose\nmice mouse \n", "line 2: not an inflected form followed by its dictionary forms"},
        {"mice mouse\ngeese goose\n", "line 2: out of order: the lines must be sorted by their first form"},
        {"geese goose\nmice m\xC3\xBCuse\n", "line 2: a character outside printable ASCII"},
        {"geese goose\r\nmice mouse\n", "line 1: a character outside printable ASCII"},
        {"Geese goose\nmice mouse\n", "line 1: a capital letter in the inflected form"},
    };
    for (const auto& [text, fault] : cases) {
        const ExceptionFolder data;
        data.write("noun.exc", text);
        const EnglishForms forms(data.path());
        EXPECT_EQ(forms.fault(), (data.path() / "noun.exc").string() + ", " + fault);
        const auto mice = forms.candidates(u"mice");
        EXPECT_EQ(std::find(mice.begin(), mice.end(), u"mouse"), mice.end()) << text;
        EXPECT_EQ(forms.candidates(u"better").front(), u"good") << "the other files are still used";
    }
}

TEST(EnglishForms, ExceptionsComeBeforeRulesAndNothingRepeats)
{
    const ExceptionFolder data;
    const EnglishForms forms(data.path());
    EXPECT_EQ(forms.candidates(u"boxes"), (std::vector<std::u16string>{u"box", u"boxe"}));
    EXPECT_EQ(forms.candidates(u"better"), (std::vector<std::u16string>{u"good", u"well", u"bett", u"bette"}));
    EXPECT_TRUE(forms.candidates(u"is").empty());
}

// A form whose endings strip to another form ends: each candidate is made
// from the word once, never from another candidate.
TEST(PashtoEndings, CandidatesComeFromTheWordAloneAndAreFew)
{
    const std::u16string endings = u"\u0648\u0646\u0647\u0627\u0646\u0648\u06D0";
    std::u16string word = u"\u06A9\u0648\u0631";
    for (int i = 0; i < 1000; ++i)
        word += endings;
    EXPECT_LE(pashtoEndingCandidates(word).size(), 18U);
    for (const auto& candidate : pashtoEndingCandidates(u"\u0648\u0646\u0647"))
        EXPECT_GE(candidate.size(), 2U) << utf16ToUtf8(candidate);
}

struct Distance {
    std::u16string a;
    std::u16string b;
    std::size_t bound;
    std::size_t expected;
};

TEST(NearestHeadwords, DistanceCountsEditsAndStopsAtTheBound)
{
    const Distance cases[] = {
        {u"house", u"house", 3, 0},    {u"house", u"houses", 3, 1},   {u"house", u"hose", 3, 1},
        {u"house", u"hoise", 3, 1},    {u"house", u"hosue", 3, 1},    {u"", u"abc", 3, 3},
        {u"kitten", u"sitting", 3, 3}, {u"kitten", u"sitting", 2, 3}, {u"abcdef", u"a", 2, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestHeadwords::distance(c.a, c.b, c.bound), c.expected)
            << utf16ToUtf8(c.a) << " / " << utf16ToUtf8(c.b);
}

TEST(NearestHeadwords, NearestFirstTiesInListOrderEachFormOnce)
{
    const DictionaryImage image =
        imageOf({u"horse", u"house", u"House", u"hose", u"mouse", u"houses", u"elephant"}, {});
    const NearestHeadwords nearest(image.eword());
    EXPECT_EQ(nearest.of(u"housz", 5), (std::vector<std::size_t>{1, 0, 3, 4, 5}));
    EXPECT_EQ(nearest.of(u"housz", 2), (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(nearest.of(u"zzzzzzzzzz", 5).empty());
}

}  // namespace

// The dictionary's own forms come first, for the whole text only: before an
// entry that begins so, or one that only says whose form it is, and before
// the endings; a form maps to its headword in one step, so a table whose
// forms name each other (no image varkelo-pack writes) still ends at once.
TEST(FormFinder, FormsTableComesFirstForTheWholeText)
{
    // کور، ښځه، ښځې (plural of ښځه)، هلک، خور، ورور
    const WordList pashto = {u"\u06A9\u0648\u0631", u"\u069A\u0681\u0647", u"\u069A\u0681\u06D0",
                             u"\u0647\u0644\u06A9", u"\u062E\u0648\u0631", u"\u0648\u0631\u0648\u0631"};
    Dictionary lists;
    lists.pword = pashto;
    lists.emean = {u"house", u"woman", u"plural of \u069A\u0681\u0647", u"boy", u"sister", u"brother"};
    ImageForms forms;
    forms[1] = {{u"\u0648\u0631\u0648\u0695\u0647", 5},         // وروڼه, brothers
                {u"\u062E\u0648\u06D0\u0646\u062F\u06D0", 4},   // خوېندې, sisters
                {u"\u069A\u0681\u06D0", 1},                     // ښځې, an entry that is only a form
                {u"\u0647\u0644\u06A9", 5},                     // هلک a form of ورور ...
                {u"\u0648\u0631\u0648\u0631", 3},               // ... and ورور a form of هلک
                {u"\u06A9\u0648\u0631\u0648\u0646\u0647", 5}};  // کورونه listed for ورور: the table wins
    const DictionaryImage image(lists, forms);
    const FormFinder finder(image.pword(), true, "/nonexistent");
    const struct {
        std::u16string text;
        FoundForm::Way way;
        int index;
    } cases[] = {
        {u"\u0648\u0631\u0648\u0695\u0647", W::DictionaryForm, 5},
        {u"\u0648\u0631\u0648\u064E\u0695\u0647", W::DictionaryForm, 5},  // with a zabar
        {u"\u062E\u0648\u06D0\u0646\u062F\u06D0", W::DictionaryForm, 4},
        {u"\u069A\u0681\u06D0", W::DictionaryForm, 1},
        {u"\u069A\u0681", W::AsGiven, 1},  // a beginning finds as typing does
        {u"\u0647\u0644\u06A9", W::DictionaryForm, 5},
        {u"\u0648\u0631\u0648\u0631", W::DictionaryForm, 3},
        {u"\u06A9\u0648\u0631\u0648\u0646\u0647", W::DictionaryForm, 5},
        {u"\u06A9\u0648\u0631\u0648\u0646\u0648", W::DictionaryForm, 0},  // not listed: the endings
        {u"\u0648\u0631\u0648\u0695", W::Beginning, 5},                   // a form's beginning is no form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        const FoundForm found = finder.find(c.text);
        EXPECT_EQ(found.way, c.way);
        EXPECT_EQ(found.index, c.index);
        if (c.way == W::DictionaryForm) {
            EXPECT_EQ(found.text, pashto[static_cast<std::size_t>(c.index)]);
        }
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/DictionaryImage.h"
#include "core/DictionaryImageFormat.h"
#include "core/DictionaryImageWriter.h"
#include "core/PrefixSearch.h"
#include "core/SearchFold.h"
#include "core/WordListFile.h"
#include "ScratchFolder.h"

using namespace varkelo;

namespace {

// Blanks at either end, doubled blanks, empty entries in the middle and at
// the end, and characters of one, two and three UTF-8 bytes.
Dictionary sample()
{
    return {{u"A", u"Tea ", u"  two  blanks", u"", u"Fa\u00E7ade", u"\u0391\u03B2\u03B3", u"\u20ACuro"},
            {u"\u0627", u"", u"\u0686\u0627\u06CC", u"x", u"\u0645\u062E", u"", u""},
            {u"\u0627\u0628\u0644", u"\u0627\u0628\u0644 ", u"\u06AB\u0644", u"\u06AF\u0644"},
            {u"bare", u" SUNDAY \u2026", u"flower", u""}};
}

// Forms of the sample's Pashto headwords: ګلونه of ګل, a form written with
// harakat, and one that folds to nothing.
ImageForms sampleForms()
{
    return {{{}, {{u"\u06AB\u0644\u0648\u0646\u0647", 2}, {u"\u0627\u0628\u0644\u0648", 0}, {u"\u064E", 1}}}};
}

std::string sampleImage() { return writeDictionaryImage(sample(), sampleForms()); }

// Image bytes at an address fit for reading them in place.
struct Bytes {
    explicit Bytes(const std::string& image) : words((image.size() + 7) / 8), size(image.size())
    {
        // An empty vector's data() may be null, which memcpy may not be given even for no bytes.
        if (size > 0)
            std::memcpy(words.data(), image.data(), size);
    }
    std::span<const std::byte> span() const { return {reinterpret_cast<const std::byte*>(words.data()), size}; }

    std::vector<std::uint64_t> words;
    std::size_t size;
};

std::optional<DictionaryImage> openChecked(const std::string& image, std::string& fault)
{
    const auto bytes = std::make_shared<Bytes>(image);
    return DictionaryImage::open(bytes->span(), bytes, DictionaryImage::Check::Everything, fault);
}

std::uint32_t get32(const std::string& image, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, image.data() + at, 4);
    return value;
}

void set32(std::string& image, std::size_t at, std::uint32_t value) { std::memcpy(image.data() + at, &value, 4); }

// After a deliberate change the checksum is made right again, so that the
// reader's structural checks, not the checksum, have to find the fault.
void reseal(std::string& image)
{
    const auto* bytes = reinterpret_cast<const std::byte*>(image.data());
    const std::uint64_t sum =
        image::checksum({bytes + image::kChecksummedFrom, image.size() - image::kChecksummedFrom});
    std::memcpy(image.data() + image::kChecksumAt, &sum, 8);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(DictionaryImage, HoldsEveryEntryExactlyAndInOrder)
{
    const Dictionary lists = sample();
    std::string fault;
    const auto image = openChecked(writeDictionaryImage(lists), fault);
    ASSERT_TRUE(image) << fault;
    const std::pair<const WordList*, const ImageWordList*> pairs[] = {{&lists.eword, &image->eword()},
                                                                      {&lists.pmean, &image->pmean()},
                                                                      {&lists.pword, &image->pword()},
                                                                      {&lists.emean, &image->emean()}};
    for (const auto& [written, read] : pairs) {
        ASSERT_EQ(read->size(), written->size());
        for (std::size_t i = 0; i < written->size(); ++i)
            EXPECT_EQ((*read)[i], (*written)[i]) << "entry " << i;
    }
}

// The index is sorted by each folded headword's first four units as one
// number before the whole: forms shorter than four units, ones that share
// them and differ after, and ones that fold alike (kept in list order)
// must come out as a sort of the whole folded forms does.
TEST(DictionaryImage, SearchIndexIsTheStableOrderOfTheFoldedHeadwords)
{
    const WordList headwords = {u"abcdz", u"abcda", u"ab",           u"abc",   u"ABCD",  u"abcd",
                                u"b",     u"a",     u"abcde",        u"Abcd",  u"ab cd", u"\u00E4bcd",
                                u"abcc",  u"",      u"\u0627\u0628", u"abcdaa"};
    const Dictionary lists{headwords, WordList(headwords.size(), u"m"), {}, {}};
    const std::string image = writeDictionaryImage(lists);
    std::vector<std::uint32_t> expected(headwords.size());
    std::iota(expected.begin(), expected.end(), 0U);
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
        return searchFold(headwords[a]) < searchFold(headwords[b]);
    });
    const std::size_t order = get32(image, image::kOrderAt);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(get32(image, order + 4 * k), expected[k]) << "place " << k;
}

TEST(DictionaryImage, EmptyListsMakeAUsableImage)
{
    std::string fault;
    const auto image = openChecked(writeDictionaryImage({}), fault);
    ASSERT_TRUE(image) << fault;
    EXPECT_TRUE(image->eword().empty() && image->pmean().empty() && image->pword().empty() && image->emean().empty());
    EXPECT_EQ(image->pword().findFirst(u""), -1);
}

// The table holds each form folded, once, sorted, and finds only whole forms.
TEST(DictionaryImage, FormsTableFindsEachListedFormWhole)
{
    std::string fault;
    const auto image = openChecked(sampleImage(), fault);
    ASSERT_TRUE(image) << fault;
    const FormsTable& forms = image->pword().forms();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms.form(0), u"\u0627\u0628\u0644\u0648");
    EXPECT_EQ(forms.find(u"\u06AB\u0644\u0648\u0646\u0647"), 2);
    EXPECT_EQ(forms.find(u"\u0627\u0628\u0644\u0648"), 0);
    EXPECT_EQ(forms.find(u"\u06AB\u0644\u0648\u0646"), -1);
    EXPECT_EQ(forms.find(u""), -1);
    EXPECT_EQ(image->eword().forms().size(), 0u);
}

// A form listed for several headwords, in any order, is the first one's.
TEST(DictionaryImage, FormOfSeveralHeadwordsIsTheFirstOnes)
{
    const std::vector<FormLink> table =
        FormsTable::sorted({{u"GEESE", 3}, {u"gees\u00E9", 1}, {u"geese", 2}, {u"abc", 0}});
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].form, u"abc");
    EXPECT_EQ(table[1].form, u"geese");
    EXPECT_EQ(table[1].headword, 1u);
}

class ImageSearch : public testing::TestWithParam<std::u16string> {};

// Both headword lists answer exactly as the list-box scan does.
TEST_P(ImageSearch, AnswersAsTheScanDoes)
{
    const Dictionary lists = sample();
    const DictionaryImage image(lists);
    EXPECT_EQ(image.eword().findFirst(GetParam()), findFirstByScan(lists.eword, GetParam()));
    EXPECT_EQ(image.pword().findFirst(GetParam()), findFirstByScan(lists.pword, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Queries, ImageSearch,
                         testing::Values(u"", u"t", u"TEA", u"tea ", u"tea  ", u" ", u"  TWO", u"FA\u00C7",
                                         u"\u03B1\u0392", u"\u20AC", u"\u20ACUROS", u"\u0627\u0628\u0644",
                                         u"\u0627\u0628\u0644 ", u"\u06AF", u"\u06AB", u"\U0001F600", u"zzz"));

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;  // on the sample's image
    bool reseal;
    const char* reason;  // part of the fault expected
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedImage : public testing::TestWithParam<Damage> {};

TEST_P(DamagedImage, IsRefusedWithTheFault)
{
    std::string image = sampleImage();
    GetParam().apply(image);
    if (GetParam().reseal)
        reseal(image);
    std::string fault;
    EXPECT_FALSE(openChecked(image, fault));
    EXPECT_NE(fault.find(GetParam().reason), std::string::npos) << fault;
}

// Offsets of the parts, read from the sample's own header.
std::size_t offsetsOf(const std::string& image, std::size_t list) { return get32(image, image::kOffsetsAt + 4 * list); }
std::size_t orderOf(const std::string& image, std::size_t h) { return get32(image, image::kOrderAt + 4 * h); }
std::size_t textOf(const std::string& image) { return get32(image, image::kTextAt); }
// The sample's Pashto forms table: 2 forms, so 3 starts, 2 headwords, then the text.
std::size_t formsOf(const std::string& image) { return get32(image, image::kFormsAt + 4); }

const Damage kDamages[] = {
    {"Empty", [](std::string& i) { i.clear(); }, false, "too short"},
    {"OnlyTheMagic", [](std::string& i) { i.resize(8); }, false, "too short"},
    {"WrongMagic", [](std::string& i) { i[0] = 'X'; }, false, "not a Varkelo dictionary image"},
    {"NewerVersion", [](std::string& i) { set32(i, image::kVersionAt, 4); }, false, "version 4 is not supported"},
    {"OlderVersion", [](std::string& i) { set32(i, image::kVersionAt, 1); }, false, "run varkelo-pack again"},
    {"VersionWithoutForms", [](std::string& i) { set32(i, image::kVersionAt, 2); }, false,
     "format version 2 is from an older varkelo-pack: run varkelo-pack again"},
    {"Truncated", [](std::string& i) { i.pop_back(); }, false, "truncated"},
    {"Padded", [](std::string& i) { i += std::string(8, '\0'); }, false, "truncated or padded"},
    {"FlippedTextByte", [](std::string& i) { i[textOf(i) + 3] ^= 0x40; }, false, "checksum"},
    {"TextPastTheEnd", [](std::string& i) { set32(i, image::kTextUnitsAt, get32(i, image::kTextUnitsAt) + 1); }, true,
     "text lies outside"},
    {"OffsetsPastTheEnd",
     [](std::string& i) { set32(i, image::kOffsetsAt + 4, static_cast<std::uint32_t>(i.size() - 4)); }, true,
     "pmean: the entry offsets lie outside"},
    {"OffsetsMisaligned", [](std::string& i) { set32(i, image::kOffsetsAt, get32(i, image::kOffsetsAt) + 2); }, true,
     "eword: the entry offsets lie outside"},
    {"EntryPastTheText", [](std::string& i) { set32(i, offsetsOf(i, 3) + 4 * 4, 0x7FFFFFFF); }, true,
     "emean: entry 4 lies outside the text"},
    {"EntryEndsBeforeItStarts", [](std::string& i) { set32(i, offsetsOf(i, 0) + 8, 0); }, true,
     "eword: entry 2 lies outside the text"},
    {"PairsOfUnequalLength", [](std::string& i) { set32(i, image::kCountsAt + 4, 6); }, true, "differ in length"},
    {"HugeCount", [](std::string& i) { set32(i, image::kCountsAt, 0xFFFFFFFF); }, true, "too many entries"},
    {"IndexPastTheEnd", [](std::string& i) { set32(i, image::kOrderAt + 4, static_cast<std::uint32_t>(i.size())); },
     true, "pword: the search index lies outside"},
    {"IndexEntryOutOfRange", [](std::string& i) { set32(i, orderOf(i, 1), 4); }, true, "not an order of the entries"},
    {"IndexEntryTwice", [](std::string& i) { set32(i, orderOf(i, 0) + 4, get32(i, orderOf(i, 0))); }, true,
     "not an order of the entries"},
    {"IndexOutOfOrder",
     [](std::string& i) {
         const std::uint32_t first = get32(i, orderOf(i, 0));
         set32(i, orderOf(i, 0), get32(i, orderOf(i, 0) + 4));
         set32(i, orderOf(i, 0) + 4, first);
     },
     true, "eword: the search index is out of order"},
    {"WrongBlockMinimum", [](std::string& i) { set32(i, get32(i, image::kMinimaAt), 5); }, true, "block minima"},
    {"BlockMinimumPastTheList", [](std::string& i) { set32(i, get32(i, image::kMinimaAt), 7); }, true, "block minima"},
    {"FormsPastTheEnd", [](std::string& i) { set32(i, image::kFormsAt + 4, static_cast<std::uint32_t>(i.size())); },
     true, "pword: the forms table lies outside the image"},
    {"FormsHugeCount", [](std::string& i) { set32(i, image::kFormCountsAt + 4, 0xFFFFFFFF); }, true,
     "pword: the forms table: too many forms"},
    {"FormsTextTooLong", [](std::string& i) { set32(i, image::kFormUnitsAt + 4, 0x10000000); }, true,
     "pword: the forms table lies outside the image"},
    {"FormPastItsText", [](std::string& i) { set32(i, formsOf(i) + 8, 0xFFFF); }, true,
     "pword: the forms table: form 2 lies outside its text"},
    {"FormEndsBeforeItStarts", [](std::string& i) { set32(i, formsOf(i) + 8, 2); }, true,
     "pword: the forms table: form 2 lies outside its text"},
    {"FormPointsNowhere", [](std::string& i) { set32(i, formsOf(i) + 12, 4); }, true,
     "pword: the forms table: form 1 points past the headwords"},
    {"FormNotFolded", [](std::string& i) { i[formsOf(i) + 20] = '\xCC'; }, true,
     "pword: the forms table: form 1 is not in search form"},
    {"FormsOutOfOrder", [](std::string& i) { i[formsOf(i) + 20] = '\xCD'; }, true,
     "pword: the forms table is out of order at form 2"},
    {"ControlCharacter", [](std::string& i) { set32(i, textOf(i), 0x00090009); }, true, "control character U+0009"},
    {"LoneSurrogate", [](std::string& i) { set32(i, textOf(i), 0xD800D800); }, true, "outside the Basic Multilingual"},
};

INSTANTIATE_TEST_SUITE_P(Faults, DamagedImage, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A file already checked in full and unchanged since is only bounded: every
// fault that would make a read leave the image is refused as the full check
// refuses it; the faults that only give wrong text or answers are let by,
// and reading all of such an image stays inside it.
TEST(DictionaryImage, BoundsCheckRefusesEveryFaultThatWouldReadOutside)
{
    const std::set<std::string> harmless = {"FlippedTextByte",   "IndexEntryTwice",  "IndexOutOfOrder",
                                            "WrongBlockMinimum", "ControlCharacter", "LoneSurrogate",
                                            "FormNotFolded",     "FormsOutOfOrder"};
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        std::string image = sampleImage();
        damage.apply(image);
        if (damage.reseal)
            reseal(image);
        std::string fullFault;
        EXPECT_FALSE(openChecked(image, fullFault));
        const auto bytes = std::make_shared<Bytes>(image);
        std::string fault;
        const auto opened = DictionaryImage::open(bytes->span(), bytes, DictionaryImage::Check::Bounds, fault);
        if (!harmless.contains(damage.name)) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(fault, fullFault);
            continue;
        }
        ASSERT_TRUE(opened) << fault;
        for (const ImageWordList* list : {&opened->eword(), &opened->pmean(), &opened->pword(), &opened->emean()}) {
            for (std::size_t i = 0; i < list->size(); ++i)
                EXPECT_LE((*list)[i].size(), image.size());
        }
        for (const std::u16string text : {u"", u"a", u"t", u"\u0627", u"zzz"}) {
            EXPECT_LT(opened->eword().findFirst(text), 7);
            EXPECT_LT(opened->pword().findFirst(text), 4);
            EXPECT_LT(opened->pword().forms().find(text), 4);
        }
    }
}

// Whatever length a file is cut to, the reader refuses it and reads nothing
// beyond it (the fuzz target checks this with sanitizers as well).
TEST(DictionaryImage, EveryTruncationIsRefused)
{
    const std::string image = sampleImage();
    for (std::size_t length = 0; length < image.size(); ++length) {
        std::string cut = image.substr(0, length);
        std::string fault;
        ASSERT_FALSE(openChecked(cut, fault)) << length;
        if (length >= image::kHeaderBytes) {
            // The header's field is 64 bits wide whatever size_t is.
            const std::uint64_t declared = length;
            std::memcpy(cut.data() + image::kFileBytesAt, &declared, 8);
            reseal(cut);
            ASSERT_FALSE(openChecked(cut, fault)) << "resealed at " << length;
        }
    }
}

// An image of format 1 has the same layout, but its index is sorted by case
// alone: a search through it would miss ی when ي is typed. However little
// the program checks, it refuses it and says how to make a new one.
TEST(DictionaryImage, OlderFormatIsRefusedWithTheWayOut)
{
    Dictionary lists;
    lists.pword = {u"\u0628\u0644\u0627", u"\u0628\u0644\u06CC\u0632", u"\u0628\u0644\u064A\u0646"};
    lists.emean = {u"vampire", u"Belize", u"plane"};
    std::string old = writeDictionaryImage(lists);
    set32(old, image::kVersionAt, 1);
    const std::uint32_t caseOrder[] = {0, 2, 1};  // U+064A sorts before U+06CC
    std::memcpy(old.data() + orderOf(old, 1), caseOrder, sizeof caseOrder);
    reseal(old);
    for (const auto check :
         {DictionaryImage::Check::Layout, DictionaryImage::Check::Bounds, DictionaryImage::Check::Everything}) {
        const auto bytes = std::make_shared<Bytes>(old);
        std::string fault;
        EXPECT_FALSE(DictionaryImage::open(bytes->span(), bytes, check, fault));
        EXPECT_NE(fault.find("format version 1 is from an older varkelo-pack: run varkelo-pack again"),
                  std::string::npos)
            << fault;
    }
}

// The seed of the loader's fuzz corpus is the test fixture's image, as
// varkelo-pack writes it: a change of the format shows here first.
TEST(DictionaryImage, SeedImageIsWhatTheWriterMakes)
{
    WordListFault listFault;
    const auto lists = readDictionaryFolder(VARKELO_FIXTURE_LISTS, listFault);
    ASSERT_TRUE(lists) << listFault.message();
    const std::string seed = readFile(VARKELO_IMAGE_CORPUS_DIR "/fixture.vkd");
    EXPECT_EQ(seed, writeDictionaryImage(*lists));
    std::string fault;
    const auto image = openChecked(seed, fault);
    ASSERT_TRUE(image) << fault;
    EXPECT_EQ(image->eword().findFirst(u"tea"), findFirstByScan(lists->eword, u"tea"));
}

// Written straight to a file, piece by piece, the image and its checksum
// are those made whole in memory.
TEST(DictionaryImage, FileWrittenInPiecesIsTheImageMadeWhole)
{
    WordListFault listFault;
    const auto lists = readDictionaryFolder(VARKELO_FIXTURE_LISTS, listFault);
    ASSERT_TRUE(lists) << listFault.message();
    const test::ScratchFolder scratch;
    const std::string path = (scratch.path() / "pieces.vkd").string();
    std::string fault;
    ASSERT_TRUE(writeDictionaryImageFile(imageListsOf(*lists), path, fault)) << fault;
    EXPECT_EQ(readFile(path), writeDictionaryImage(*lists));
    EXPECT_FALSE(
        writeDictionaryImageFile(imageListsOf(*lists), (scratch.path() / "no such folder/x.vkd").string(), fault));
    EXPECT_NE(fault.find("no such folder/x.vkd"), std::string::npos) << fault;
}

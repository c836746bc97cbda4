#include <gtest/gtest.h>

#include "pack/DictdReader.h"
#include "SourceFixture.h"

using namespace varkelo::pack;
using namespace varkelo::pack::test;

namespace {

using Senses = std::vector<std::string>;

DictdFixture freedictLike()
{
    DictdFixture fixture;
    fixture.entries = {
        {"00databaseinfo", "00-database-info\nA fixture of our own.\n"},
        {"house", "house /haʊs/\nHaus <neut>\n      \"build a house\"  - ein Haus bauen\n   Synonym: {home}\n\n"
                  " see: {houses}, {open house}\n\n"},
        {"run", "run /rʌn/\n1. laufen, rennen\n   schnell\n2. leiten\n"},
        {"snake", "snake\nanguis, serpens\n"},
        {"00-database-url", "00-database-url\nhttp://example.org/\n"},
        {"empty", "empty\n\n\n"},
        {"", "dollar sign ($)\nDollar-Zeichen\n"},
    };
    return fixture;
}

}  // namespace

class DictdStorage : public testing::TestWithParam<bool> {};

TEST_P(DictdStorage, DropsHeadwordLinesAndDatabaseEntriesAndSplitsSenses)
{
    TempFolder folder;
    auto fixture = freedictLike();
    fixture.dictzipData = GetParam();
    const auto index = fixture.write(folder);
    RecordingSink sink;
    readDictd(folder.path(GetParam() ? "words.dict.dz" : "words.dict"), sink);
    ASSERT_EQ(sink.entries.size(), 3u);
    EXPECT_EQ(sink.entries[0].headword, "house");
    EXPECT_EQ(sink.entries[0].senses,
              (Senses{"Haus <neut> \"build a house\" - ein Haus bauen Synonym: home", "see: houses, open house"}));
    EXPECT_EQ(sink.entries[0].place, index.string() + ":2");
    EXPECT_EQ(sink.entries[1].senses, (Senses{"laufen, rennen schnell", "leiten"}));
    EXPECT_EQ(sink.entries[2].senses, (Senses{"anguis, serpens"}));
    const auto name = index.string();
    EXPECT_EQ(sink.skips,
              (std::vector<std::string>{name + ":1: the database's own information (00databaseinfo)",
                                        name + ":5: the database's own information (00-database-url)",
                                        name + ":6: the definition is empty", name + ":7: the headword is empty"}));
}

INSTANTIATE_TEST_SUITE_P(Storage, DictdStorage, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dictzip" : "Plain"; });

TEST(DictdReader, ReadsDefinitionsInDictOrderWhateverTheIndexOrderAndShowsTheOriginalHeadword)
{
    TempFolder folder;
    folder.write("words.dict", "beta\nsecond\nalpha\nfirst\n");
    const auto index = folder.write("words.index", "alpha\tM\tL\nbeta\tA\tM\t Beta  Original\nshared\tA\tM\n");
    RecordingSink sink;
    readDictd(index, sink);
    ASSERT_EQ(sink.entries.size(), 3u);
    EXPECT_EQ(sink.entries[0].headword, "Beta Original");
    EXPECT_EQ(sink.entries[1].headword, "shared");
    EXPECT_EQ(sink.entries[1].senses, (Senses{"second"}));
    EXPECT_EQ(sink.entries[2].headword, "alpha");
    EXPECT_EQ(sink.entries[2].senses, (Senses{"first"}));
    EXPECT_EQ(sink.entries[2].place, index.string() + ":1");
}

// The headword shown is the definition's first line up to its
// pronunciation or grammar, where that has the index's letters and digits
// in any case; else the index's own.
TEST(DictdReader, ShowsTheHeadwordAsTheDefinitionWritesItWhenTheIndexFormsMatch)
{
    const struct {
        std::string indexWord;
        std::string firstLine;
        std::string shown;
    } cases[] = {
        {"gaul", "Gaul /gɔːl/", "Gaul"},
        {"house", "HOUSE [n]", "HOUSE"},
        {"a b", "A  b <adj>", "A b"},
        {"another mans", "another man's", "another man's"},
        {"\xC3\xBC"
         "ber",
         "\xC3\x9C"
         "ber",
         "\xC3\x9C"
         "ber"},
        {"gaul", "Gaulish", "gaul"},
        {"cafe", "Caf\xC3\xA9", "cafe"},
        {"ab", "a", "ab"},
    };
    for (const auto& test : cases) {
        TempFolder folder;
        DictdFixture fixture;
        fixture.entries = {{test.indexWord, test.firstLine + "\nmeaning\n"}};
        fixture.write(folder);
        RecordingSink sink;
        readDictd(folder.path("words.dict"), sink);
        ASSERT_EQ(sink.entries.size(), 1u) << test.firstLine;
        EXPECT_EQ(sink.entries[0].headword, test.shown) << test.firstLine;
    }
}

// A cross reference is a word between braces on one line; a brace that
// closes nothing on its line stays as it is.
TEST(DictdReader, TakesTheBracesOffCrossReferencesOnly)
{
    const struct {
        std::string definition;
        std::string sense;
    } cases[] = {
        {"{home}", "home"},
        {"see {a} and {b c}", "see a and b c"},
        {"{{a}}", "{a}"},
        {"{a {b} c}", "{a b c}"},
        {"open {brace", "open {brace"},
        {"{a\n} b", "{a } b"},
        {"close} only", "close} only"},
        {"{}x", "x"},
    };
    for (const auto& test : cases) {
        TempFolder folder;
        DictdFixture fixture;
        fixture.entries = {{"word", "word\n" + test.definition + "\n"}};
        fixture.write(folder);
        RecordingSink sink;
        readDictd(folder.path("words.dict"), sink);
        ASSERT_EQ(sink.entries.size(), 1u) << test.definition;
        EXPECT_EQ(sink.entries[0].senses, Senses{test.sense}) << test.definition;
    }
}

TEST(DictdReader, SkipsADefinitionThatIsNotUtf8)
{
    TempFolder folder;
    DictdFixture fixture;
    fixture.entries = {{"cafe", "cafe\ncaf\xE9 au lait\n"}, {"tea", "tea\nTee\n"}};
    const auto index = fixture.write(folder);
    RecordingSink sink;
    readDictd(index, sink);
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.skips, (std::vector<std::string>{index.string() + ":1: its definition has invalid UTF-8 at byte 8 "
                                                                     "(truncated multi-byte sequence)"}));
}

TEST(DictdNumber, ReadsDictdsBase64)
{
    EXPECT_EQ(dictdNumber("A"), 0u);
    EXPECT_EQ(dictdNumber("BAK3S"), 1u * 64 * 64 * 64 * 64 + 0 * 64 * 64 * 64 + 10 * 64 * 64 + 55 * 64 + 18);
    EXPECT_EQ(dictdNumber("+/"), 62u * 64 + 63);
    EXPECT_EQ(dictdNumber("//////////"), (std::uint64_t(1) << 60) - 1);
    for (const char* bad : {"", "AB=", "A B", "AAAAAAAAAAA", "-1"})
        EXPECT_FALSE(dictdNumber(bad)) << bad;
}

struct HostileIndex {
    std::string name;
    std::string index;
    std::string message;  // '@' stands for the folder
};

void PrintTo(const HostileIndex& hostile, std::ostream* out) { *out << hostile.name; }

class HostileDictd : public testing::TestWithParam<HostileIndex> {};

TEST_P(HostileDictd, IsRefusedNamingTheFileAndTheLine)
{
    TempFolder folder;
    folder.write("words.dict", "alpha\nfirst\nbeta\nsecond\n");
    const auto index = folder.write("words.index", "alpha\tA\tM\n" + GetParam().index);
    RecordingSink sink;
    try {
        readDictd(index, sink);
        FAIL() << "the source was read";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.what(), folder.inside(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileDictd,
    testing::Values(
        HostileIndex{"OffsetBeyondDict", "beta\tM\tZ\n",
                     "@words.index:2: its definition (offset 12, 25 bytes) lies beyond the end of @words.dict "
                     "(24 bytes)"},
        HostileIndex{"NotBase64", "beta\tM\tL=\n",
                     "@words.index:2: not \"headword TAB offset TAB length\" in dictd's base64"},
        HostileIndex{"MissingField", "beta\tM\n",
                     "@words.index:2: not \"headword TAB offset TAB length\" in dictd's base64"},
        HostileIndex{"HeadwordNotUtf8", "b\xFFta\tM\tM\n",
                     "@words.index:2: the headword has invalid UTF-8 at byte 1 (invalid lead byte)"}),
    [](const auto& info) { return info.param.name; });

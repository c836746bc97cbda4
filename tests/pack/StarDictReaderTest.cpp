#include <gtest/gtest.h>

#include <functional>

#include "pack/StarDictReader.h"
#include "SourceFixture.h"

using namespace varkelo::pack;
using namespace varkelo::pack::test;

namespace {

using Senses = std::vector<std::string>;

StarDictFixture threeWords()
{
    StarDictFixture fixture;
    fixture.entries = {{"apple", "a fruit\n\ta tree"}, {"book", "pages  bound\n"}, {"kor", "house"}};
    fixture.synonyms = {{"home", 2}, {"volume", 1}};
    return fixture;
}

}  // namespace

struct Storage {
    bool offsets64, gzipIndex, dictzipData;
};

class StarDictStorage : public testing::TestWithParam<Storage> {};

TEST_P(StarDictStorage, ReadsEntriesAndSynonymsFromAnyOfItsFiles)
{
    TempFolder folder;
    auto fixture = threeWords();
    fixture.offsets64 = GetParam().offsets64;
    fixture.gzipIndex = GetParam().gzipIndex;
    fixture.dictzipData = GetParam().dictzipData;
    const auto ifo = fixture.write(folder);
    const auto dict = folder.path(fixture.dictzipData ? "words.dict.dz" : "words.dict");
    for (const auto& named : {ifo, dict}) {
        RecordingSink sink;
        readStarDict(named, sink);
        ASSERT_EQ(sink.entries.size(), 5u);
        EXPECT_TRUE(sink.skips.empty());
        EXPECT_EQ(sink.entries[0].headword, "apple");
        EXPECT_EQ(sink.entries[0].senses, (Senses{"a fruit", "a tree"}));
        EXPECT_EQ(sink.entries[0].place,
                  folder.path(fixture.gzipIndex ? "words.idx.gz" : "words.idx").string() + ": entry 1");
        EXPECT_EQ(sink.entries[1].headword, "book");
        EXPECT_EQ(sink.entries[1].senses, (Senses{"pages bound"}));
        EXPECT_EQ(sink.entries[2].headword, "volume");
        EXPECT_EQ(sink.entries[2].senses, (Senses{"pages bound"}));
        EXPECT_EQ(sink.entries[2].place, folder.path("words.syn").string() + ": entry 2");
        EXPECT_EQ(sink.entries[4].headword, "home");
        EXPECT_EQ(sink.entries[4].senses, (Senses{"house"}));
        EXPECT_EQ(sink.lastProgress, std::make_pair(std::uint64_t(3), std::uint64_t(3)));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, StarDictStorage,
                         testing::Values(Storage{false, false, false}, Storage{true, false, false},
                                         Storage{false, true, true}, Storage{true, true, true}));

TEST(StarDictReader, TurnsEachTextTypeIntoPlainSenses)
{
    TempFolder folder;
    StarDictFixture fixture;
    fixture.sameTypeSequence = "";  // each field led by its type
    const std::string nul(1, '\0');
    fixture.entries = {
        {"pango", "g<b>bold</b> &amp; <i>italic</i>\nsecond &#1662;&#x67E;" + nul},
        {"html", "h<p>first   para</p><p>second<br/>third</p><script>x()</script>&lt;tag&gt;" + nul},
        {"xdxf", "x<k>xdxf</k>\n<tr>ks</tr> <def>meaning &quot;one&quot;</def>" + nul},
        {"phonetic", "tfəˈnetɪk" + nul + "mthe sound" + nul + "mand more" + nul},
        {"numbered", "m1. one\n2) two\n 3. three" + nul},
        {"inline", "m1. one; 2. two" + nul},
        {"picture", "P" + bigEndian(3, 4) + "PNGmwith a caption" + nul},
    };
    const auto ifo = fixture.write(folder);
    RecordingSink sink;
    readStarDict(ifo, sink);
    ASSERT_EQ(sink.entries.size(), 7u);
    EXPECT_EQ(sink.entries[0].senses, (Senses{"bold & italic", "second پپ"}));
    EXPECT_EQ(sink.entries[1].senses, (Senses{"first para", "second", "third", "<tag>"}));
    EXPECT_EQ(sink.entries[2].senses, (Senses{"[ks]", "meaning \"one\""}));
    EXPECT_EQ(sink.entries[3].senses, (Senses{"[fəˈnetɪk] the sound", "and more"}));
    EXPECT_EQ(sink.entries[4].senses, (Senses{"one", "two", "three"}));
    EXPECT_EQ(sink.entries[5].senses, (Senses{"1. one; 2. two"}));
    EXPECT_EQ(sink.entries[6].senses, (Senses{"with a caption"}));
    ASSERT_EQ(sink.skips.size(), 1u);
    EXPECT_EQ(sink.skips[0],
              folder.path("words.dict").string() + ": fields of type 'P' (picture) left out of 1 entries");
}

TEST(StarDictReader, SkipsEntriesWithoutTextOrWithTextThatIsNotUtf8)
{
    TempFolder folder;
    StarDictFixture fixture;
    fixture.sameTypeSequence = "mW";
    const std::string nul(1, '\0');
    fixture.entries = {{"sound", nul + "RIFF"}, {"latin1", "caf\xE9" + nul + "RIFF"}, {"fine", "ok" + nul}};
    fixture.synonyms = {{"noise", 0}};
    RecordingSink sink;
    readStarDict(fixture.write(folder), sink);
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].headword, "fine");
    const auto idx = folder.path("words.idx").string();
    EXPECT_EQ(sink.skips,
              (std::vector<std::string>{
                  idx + ": entry 1: no text, only sound ('W')",
                  folder.path("words.syn").string() +
                      ": entry 1: the entry it points to is skipped: no text, only sound ('W')",
                  idx + ": entry 2: its 'm' text has invalid UTF-8 at byte 3 (truncated multi-byte sequence)",
                  folder.path("words.dict").string() + ": fields of type 'W' (sound) left out of 1 entries"}));
}

struct Hostile {
    std::string name;
    std::function<void(StarDictFixture&)> before;
    std::function<void(const TempFolder&)> after;
    std::string message;  // '@' stands for the folder
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

class HostileStarDict : public testing::TestWithParam<Hostile> {};

void resize(const std::filesystem::path& file, int change)
{
    std::filesystem::resize_file(file, std::filesystem::file_size(file) + change);
}

// Each fault stops the import with a message naming the file and the entry.
TEST_P(HostileStarDict, IsRefusedNamingTheFileAndTheEntry)
{
    TempFolder folder;
    auto fixture = threeWords();
    if (GetParam().before)
        GetParam().before(fixture);
    const auto ifo = fixture.write(folder);
    if (GetParam().after)
        GetParam().after(folder);
    const auto expected = folder.inside(GetParam().message);
    RecordingSink sink;
    try {
        readStarDict(ifo, sink);
        FAIL() << "the source was read";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.what(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileStarDict,
    testing::Values(
        Hostile{"WrongWordCount",
                [](auto& f) { f.extraInfo = "wordcount=4\n"; },
                {},
                "@words.idx: 3 entries, but @words.ifo gives wordcount=4"},
        Hostile{"WrongIdxFileSize",
                [](auto& f) { f.extraInfo = "idxfilesize=40\n"; },
                {},
                "@words.idx: 39 bytes, but @words.ifo gives idxfilesize=40 (the file is cut short)"},
        Hostile{"TruncatedIdx", [](auto& f) { f.extraInfo = "idxfilesize=36\n"; },
                [](auto& folder) { resize(folder.path("words.idx"), -3); },
                "@words.idx: entry 3: cut short (the file ends inside it)"},
        Hostile{"OffsetBeyondDict",
                {},
                [](auto& folder) { resize(folder.path("words.dict"), -2); },
                "@words.idx: entry 3: its data (offset 28, 5 bytes) lies beyond the end of @words.dict (31 bytes)"},
        Hostile{"HeadwordNotUtf8",
                [](auto& f) { f.entries[1].word = "bo\xC3ok"; },
                {},
                "@words.idx: entry 2: the word has invalid UTF-8 at byte 2 (truncated multi-byte sequence)"},
        Hostile{"SynonymPointsBeyond",
                [](auto& f) { f.synonyms[1].second = 3; },
                {},
                "@words.syn: entry 2: points to entry 4 of 3"},
        Hostile{"WrongSynonymCount",
                [](auto& f) { f.extraInfo = "synwordcount=1\n"; },
                {},
                "@words.syn: 2 entries, but @words.ifo gives synwordcount=1"},
        Hostile{"FieldCutShort",
                [](auto& f) { f.sameTypeSequence = "tm"; },
                {},
                "@words.idx: entry 1: its field 1 ('t') is cut short"},
        Hostile{"NoDict",
                {},
                [](auto& folder) { std::filesystem::remove(folder.path("words.dict")); },
                "@words.ifo: no .dict or .dict.dz beside it"},
        Hostile{"NotAnIfo",
                {},
                [](auto& folder) { folder.write("words.ifo", "StarDict dict\nwordcount=3\n"); },
                "@words.ifo:1: not a StarDict .ifo (the first line is not \"StarDict's dict ifo file\")"}),
    [](const auto& info) { return info.param.name; });

#include <gtest/gtest.h>

#include "pack/ByteSource.h"
#include "pack/DictFile.h"
#include "pack/LineReader.h"
#include "SourceFixture.h"

using namespace varkelo::pack;
using namespace varkelo::pack::test;

namespace {

std::string sampleText(std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i)
        text += "line " + std::to_string(i * 7919 % 100003) + " پښتو\n";
    text.resize(size);
    return text;
}

std::vector<std::string> allLines(ByteSource& source, std::size_t cap = LineReader::kDefaultCap)
{
    LineReader reader(source, "test", cap);
    std::vector<std::string> lines;
    while (const auto line = reader.next())
        lines.emplace_back(*line);
    return lines;
}

}  // namespace

TEST(GzipByteSource, ReadsEveryMemberOfAConcatenatedFile)
{
    TempFolder folder;
    const auto first = sampleText(300000), second = sampleText(1000);
    const auto file = folder.write("two.gz", gzip(first) + gzip(second));
    EXPECT_EQ(readWholeSource(file), first + second);
}

TEST(GzipByteSource, NamesTheFileAndTheBrokenMembersOffset)
{
    TempFolder folder;
    const auto first = gzip(sampleText(5000));
    auto second = gzip(sampleText(20000));
    second[second.size() / 2] ^= 0x55;  // inside the deflate data
    const auto broken = folder.write("broken.jsonl.gz", first + second);
    const auto cut = folder.write("cut.jsonl.gz", first + second.substr(0, second.size() / 2));
    const auto garbage = folder.write("garbage.jsonl.gz", first + "not gzip at all");
    for (const auto& [file, what] : {std::pair{broken, "broken"}, {cut, "the file ends"}, {garbage, "broken"}}) {
        try {
            readWholeSource(file);
            ADD_FAILURE() << file << " was read";
        } catch (const SourceError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string() + ": "), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(what), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("member at byte " + std::to_string(first.size())),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(LineReader, SplitsLinesAcrossReadsAndKeepsTheLastUnendedOne)
{
    TempFolder folder;
    std::string text(3 * 1024 * 1024 - 5, 'x');  // longer than one read
    text += "\r\n\nshort\nlast";
    FileByteSource source(folder.write("lines", text));
    const auto lines = allLines(source);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 3u * 1024 * 1024 - 5);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "short");
    EXPECT_EQ(lines[3], "last");
}

TEST(LineReader, RefusesALineBeyondItsCapNamingTheLine)
{
    TempFolder folder;
    FileByteSource source(folder.write("long", "ok\n" + std::string(5000, 'y') + "\nafter\n"));
    try {
        allLines(source, 4096);
        FAIL() << "the long line was read";
    } catch (const SourceError& error) {
        EXPECT_STREQ(error.what(), "test:2: line longer than 4096 bytes");
    }
}

class DictFileReads : public testing::TestWithParam<std::string> {};

// Plain, dictzip and gzip without a chunk table give the same bytes for
// reads forwards, backwards, across chunks and up to the end.
TEST_P(DictFileReads, GiveTheBytesOfThePlainFile)
{
    TempFolder folder;
    const auto text = sampleText(10000);
    std::string stored = text;
    if (GetParam() == "dictzip")
        stored = dictzip(text, 1000);
    else if (GetParam() == "gzip")
        stored = gzip(text);
    DictFile dict(folder.write("words.dict.dz", stored));
    EXPECT_EQ(dict.size(), text.size());
    for (const auto& [offset, length] : std::vector<std::pair<std::size_t, std::size_t>>{
             {0, 10}, {995, 10}, {1500, 3000}, {200, 50}, {9990, 10}, {0, 10000}, {10000, 0}, {4000, 1}})
        EXPECT_EQ(dict.read(offset, length), text.substr(offset, length)) << offset << "+" << length;
    EXPECT_THROW(dict.read(9995, 6), SourceError);
}

INSTANTIATE_TEST_SUITE_P(Storage, DictFileReads, testing::Values("plain", "dictzip", "gzip"));

TEST(DictFile, RefusesADictzipWhoseChunkIsBroken)
{
    TempFolder folder;
    auto stored = dictzip(sampleText(5000), 1000);
    stored[stored.size() - 20] ^= 0x7F;
    DictFile dict(folder.write("broken.dict.dz", stored));
    try {
        dict.read(0, 5000);
        FAIL() << "the broken chunk was read";
    } catch (const SourceError& error) {
        EXPECT_NE(std::string(error.what()).find("broken.dict.dz: "), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("chunk 4"), std::string::npos) << error.what();
    }
}

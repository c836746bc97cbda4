#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/PathText.h"
#include "core/WordListFile.h"
#include "ScratchFolder.h"

using namespace varkelo;

TEST(WordListFile, KeepsEntriesExactly)
{
    WordListFault fault;
    const auto list = parseWordListFile("Papoose \n  two  blanks\n\n\xD8\xA7\xD8\xA8\xD9\x84 \nlast", "eword", fault);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (WordList{u"Papoose ", u"  two  blanks", u"", u"\u0627\u0628\u0644 ", u"last"}));
}

TEST(WordListFile, FinalLineBreakIsOptionalAndEmptyFileHasNoEntries)
{
    WordListFault fault;
    EXPECT_EQ(parseWordListFile("a\nb\n", "f", fault)->size(), 2u);
    EXPECT_EQ(parseWordListFile("a\nb", "f", fault)->size(), 2u);
    EXPECT_TRUE(parseWordListFile("", "f", fault)->empty());
    EXPECT_EQ(parseWordListFile("\n", "f", fault)->size(), 1u);
}

struct BadFile {
    std::string bytes;
    std::size_t line;
    std::string reason;
};

void PrintTo(const BadFile& bad, std::ostream* out) { *out << "line " << bad.line << ": " << bad.reason; }

class BadWordListFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadWordListFile, NamesFileLineAndReason)
{
    WordListFault fault;
    EXPECT_FALSE(parseWordListFile(GetParam().bytes, "data/pmean", fault));
    EXPECT_EQ(fault.file, "data/pmean");
    EXPECT_EQ(fault.line, GetParam().line);
    EXPECT_EQ(fault.reason, GetParam().reason);
    EXPECT_EQ(fault.message(), "data/pmean:" + std::to_string(GetParam().line) + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadWordListFile,
    testing::Values(BadFile{"ok\nbad \xC3\n", 2, "invalid UTF-8 at byte 5: truncated multi-byte sequence"},
                    BadFile{"a\nb\nsmile \xF0\x9F\x98\x80\n", 3,
                            "character outside the Basic Multilingual Plane at column 7"},
                    BadFile{"windows\r\nline\r\n", 1, "carriage return at column 8 (lines must end in LF alone)"},
                    BadFile{"a\ttab\n", 1, "control character U+0009 at column 2"},
                    BadFile{"x\ny\n\xC2\x85\n", 3, "control character U+0085 at column 1"},
                    BadFile{"delete\x7F\n", 1, "control character U+007F at column 7"},
                    BadFile{"ok\nlast C1 \xC2\x9F\n", 2, "control character U+009F at column 9"},
                    BadFile{"a\n\xEF\xB7\x90\n", 2, "noncharacter U+FDD0 at column 1"},
                    BadFile{"a\nb\xEF\xB7\xAF\n", 2, "noncharacter U+FDEF at column 2"},
                    BadFile{"ab\xEF\xBF\xBE\n", 1, "noncharacter U+FFFE at column 3"},
                    BadFile{"a\n\nc\xEF\xBF\xBF", 3, "noncharacter U+FFFF at column 2"},
                    // A mark after the first byte of the file is not one to skip.
                    BadFile{" \xEF\xBB\xBF\xEF\xBF\xBF", 1, "noncharacter U+FFFF at column 3"},
                    BadFile{"a\n" + std::string(kLongestEntryBytes + 1, 'x') + "\n", 2,
                            "entry of 65537 bytes is longer than the limit of 65536 bytes"}));

// Clean text is swept many units at a time and only a suspect entry is
// read unit by unit, so every unit is tried both in a full block and in
// the short tail after it: exactly the refused ones are reported.
TEST(WordListFile, EveryRefusedUnitIsFoundWhereverItStands)
{
    const auto refusedByRule = [](char16_t u) {
        return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFDD0 && u <= 0xFDEF) ||
               u >= 0xFFFE;
    };
    for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        for (std::size_t column : {std::size_t{3}, std::size_t{37}}) {
            std::u16string entry(40, u'a');
            entry[column] = static_cast<char16_t>(unit);
            ASSERT_EQ(!entryCharacterFault(entry).empty(), refusedByRule(static_cast<char16_t>(unit)))
                << std::hex << unit << " at " << std::dec << column;
        }
    }
}

TEST(WordListFile, LeadingByteOrderMarkIsNoPartOfTheFirstEntry)
{
    WordListFault fault;
    EXPECT_EQ(parseWordListFile("\xEF\xBB\xBF"
                                "Abandon\nB",
                                "eword", fault),
              (WordList{u"Abandon", u"B"}));
    EXPECT_EQ(parseWordListFile("\xEF\xBB\xBF", "eword", fault), WordList{});
    // Only the first: a second mark is content, kept as written.
    EXPECT_EQ(parseWordListFile("\xEF\xBB\xBF\xEF\xBB\xBFx", "eword", fault), (WordList{u"\uFEFFx"}));
}

TEST(WordListFile, EntryAtTheLimitIsKept)
{
    WordListFault fault;
    // The limit counts bytes: 32,768 two-byte letters fill it exactly.
    std::string alefs;
    for (std::size_t i = 0; i < kLongestEntryBytes / 2; ++i)
        alefs += "\xD8\xA7";
    const auto list = parseWordListFile(std::string(kLongestEntryBytes, 'x') + "\n" + alefs, "pmean", fault);
    ASSERT_TRUE(list) << fault.message();
    EXPECT_EQ((*list)[0].size(), kLongestEntryBytes);
    EXPECT_EQ((*list)[1], std::u16string(kLongestEntryBytes / 2, u'\u0627'));
}

namespace {

class DataFolder : public testing::Test {
protected:
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    test::ScratchFolder scratch_{"word-list-file"};
    std::filesystem::path folder_ = scratch_.path();
};

}  // namespace

TEST_F(DataFolder, ReadsAllFourLists)
{
    write("eword", "A\nTea \n");
    write("pmean", "\xD8\xA7\n\n");
    write("pword", "\xD8\xA7\n");
    write("emean", "alef\n");
    WordListFault fault;
    const auto dictionary = readDictionaryFolder(folder_.string(), fault);
    ASSERT_TRUE(dictionary) << fault.message();
    EXPECT_EQ(dictionary->eword, (WordList{u"A", u"Tea "}));
    EXPECT_EQ(dictionary->pmean, (WordList{u"\u0627", u""}));
    EXPECT_EQ(dictionary->emean, (WordList{u"alef"}));
}

TEST_F(DataFolder, PairOfDifferentLengthsNamesTheLineWithoutPartner)
{
    write("eword", "A\nB\nC\n");
    write("pmean", "a\nb\n");
    write("pword", "x\n");
    write("emean", "y\n");
    WordListFault fault;
    EXPECT_FALSE(readDictionaryFolder(folder_.string(), fault));
    EXPECT_EQ(fault.file, (folder_ / "eword").string());
    EXPECT_EQ(fault.line, 3u);
    EXPECT_NE(fault.reason.find("no partner in pmean"), std::string::npos);
}

TEST_F(DataFolder, MissingFileIsNamed)
{
    write("eword", "A\n");
    WordListFault fault;
    EXPECT_FALSE(readDictionaryFolder(folder_.string(), fault));
    EXPECT_EQ(fault.message(), (folder_ / "pmean").string() + ": cannot be read: No such file or directory");
}

TEST_F(DataFolder, FolderInPlaceOfAListIsNamedAsSuch)
{
    write("eword", "A\n");
    write("pmean", "a\n");
    std::filesystem::create_directory(folder_ / "pword");
    write("emean", "y\n");
    WordListFault fault;
    EXPECT_FALSE(readDictionaryFolder(folder_.string(), fault));
    EXPECT_EQ(fault.message(), (folder_ / "pword").string() + ": cannot be read: a folder, not a file");
}

// A folder name beyond ASCII, which a narrow string in the Windows code page
// could not carry: the lists are read, and a fault names the file in UTF-8.
TEST_F(DataFolder, FolderWithAPashtoNameIsReadAndNamedInUtf8)
{
    const std::string pashtoName = "\xD9\x84\xD8\xBA\xD8\xAA\xD9\x88\xD9\x86\xD9\x87";
    const std::filesystem::path folder = folder_ / pathFromUtf8(pashtoName);
    std::filesystem::create_directories(folder);
    for (const char* name : {"eword", "pmean", "pword", "emean"})
        std::ofstream(folder / name, std::ios::binary) << "a\n";
    WordListFault fault;
    ASSERT_TRUE(readDictionaryFolder(folder, fault)) << fault.message();

    std::filesystem::remove(folder / "pword");
    EXPECT_FALSE(readDictionaryFolder(folder, fault));
    EXPECT_EQ(fault.message().rfind(utf8OfPath(folder / "pword") + ": cannot be read", 0), 0U) << fault.message();
    EXPECT_NE(fault.message().find(pashtoName), std::string::npos) << fault.message();
}

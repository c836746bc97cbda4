#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pack/SourceRouter.h"
#include "pack/TabSeparatedReader.h"
#include "FinishedLists.h"
#include "SourceFixture.h"

namespace varkelo::pack {
namespace {

struct Collected : EntrySink {
    std::vector<SourceEntry> entries;
    void entry(SourceEntry entry) override { entries.push_back(std::move(entry)); }
    void skipped(const std::string&, const std::string&) override {}
};

class TabSeparatedReaderTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& bytes) { return folder_.write("glossary.tsv", bytes); }
    std::filesystem::path path(const std::string& name) const { return folder_.path(name); }

private:
    test::TempFolder folder_;
};

TEST_F(TabSeparatedReaderTest, ReadsOneEntryALineWithItsPlace)
{
    // The second entry's line runs past the reader's 1 MiB block.
    const std::string longMeaning(1 << 21, 'm');
    const auto path =
        write("\xEF\xBB\xBF# a comment\tnot an entry\r\nbook\tکتاب\r\n\nlong\t" + longMeaning + "\n   \ntab\tone\ttwo");
    Collected sink;
    readTabSeparated(path, sink);
    ASSERT_EQ(sink.entries.size(), 3U);
    EXPECT_EQ(sink.entries[0].headword, "book");
    EXPECT_EQ(sink.entries[0].senses, std::vector<std::string>{"کتاب"});
    EXPECT_EQ(sink.entries[0].place, path.string() + ":2");
    EXPECT_EQ(sink.entries[1].senses, std::vector<std::string>{longMeaning});
    EXPECT_EQ(sink.entries[1].place, path.string() + ":4");
    EXPECT_EQ(sink.entries[2].senses, std::vector<std::string>{"one\ttwo"});
    EXPECT_EQ(sink.entries[2].place, path.string() + ":6");
}

TEST_F(TabSeparatedReaderTest, NamesTheLineOfEachFault)
{
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"book\tکتاب\nbook only\n", ":2: no TAB between the headword and its meaning"},
        {"\tmeaning\n", ":1: empty headword"},
        {"  \tmeaning\n", ":1: empty headword"},
        {"ok\tfine\nbad\t\xC3\x28\n", ":2: invalid UTF-8 at byte 5"},
        {"ok\tfine\r\nbad\xED\xA0\x80\tx", ":2: invalid UTF-8 at byte 4: encoded surrogate"},
    };
    for (const auto& test : cases) {
        const auto path = write(test.bytes);
        Collected sink;
        try {
            readTabSeparated(path, sink);
            ADD_FAILURE() << "no fault for " << test.message;
        } catch (const SourceError& error) {
            EXPECT_EQ(std::string(error.what()).find(path.string() + test.message), 0U) << error.what();
        }
    }
    Collected sink;
    EXPECT_THROW(readTabSeparated(path("missing.tsv"), sink), SourceError);
    EXPECT_THROW(readTabSeparated(path(""), sink), SourceError);
}

// A line one byte past the cap is refused with its place, after the lines
// before it, wherever the reader's blocks end; one at the cap is read.
TEST_F(TabSeparatedReaderTest, RefusesALineLongerThanTheCap)
{
    for (const std::size_t fillers : {0, 16'000}) {
        std::string text;
        for (std::size_t i = 0; i < fillers; ++i)
            text += "w\tm\n";
        text += "cap\t" + std::string(1020, 'c') + "\nlong\t" + std::string(1020, 'x') + "\nlast\tone\n";
        const auto file = write(text);
        Collected sink;
        try {
            readTabSeparated(file, sink, 1024);
            ADD_FAILURE() << "the long line was read";
        } catch (const SourceError& error) {
            EXPECT_EQ(error.what(),
                      file.string() + ":" + std::to_string(fillers + 2) + ": line longer than 1024 bytes");
        }
        ASSERT_EQ(sink.entries.size(), fillers + 1);
        EXPECT_EQ(sink.entries.back().senses.front().size(), 1020U);
    }
}

TEST(SourceRouterTest, SendsEachEntryToItsDirection)
{
    ImportReport report;
    EntryBuilder englishPashto(report);
    EntryBuilder pashtoEnglish(report);
    std::ostringstream ignored;
    ProgressBar progress(ignored, false);
    SourceRouter both(SourceRoute::Both, report.addSource("both", "test"), englishPashto, pashtoEnglish, report,
                      progress);
    both.entry({"book", {"کتاب"}, Language::Unknown, "both:1"});
    both.entry({"د کتاب", {"of the book"}, Language::Unknown, "both:2"});
    both.entry({"Pashto", {"پښتو"}, Language::Pashto, "both:3"});  // the reader's word stands
    const auto onlyEnglish = report.addSource("english", "test");
    SourceRouter english(SourceRoute::EnglishPashto, onlyEnglish, englishPashto, pashtoEnglish, report, progress);
    english.entry({"کور", {"house"}, Language::Unknown, "english:1"});
    english.entry({"لمر", {"sun"}, Language::Pashto, "english:2"});
    EXPECT_EQ(report.skippedCount(onlyEnglish), 1U);

    const auto englishLists = finishedLists(englishPashto, "en");
    const auto pashtoLists = finishedLists(pashtoEnglish, "ps");
    EXPECT_EQ(englishLists.first, (WordList{u"book", u"کور"}));
    EXPECT_EQ(pashtoLists.first, (WordList{u"د کتاب", u"Pashto"}));
}

}  // namespace
}  // namespace varkelo::pack

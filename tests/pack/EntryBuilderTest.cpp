#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/PrefixSearch.h"
#include "core/Utf.h"
#include "core/WordListFile.h"
#include "pack/EntryBuilder.h"
#include "FinishedLists.h"

namespace varkelo::pack {
namespace {

SourceEntry entry(std::string headword, std::vector<std::string> senses, std::string place = "s.tsv:1")
{
    return {std::move(headword), std::move(senses), Language::Unknown, std::move(place)};
}

std::string meaningOf(const std::pair<WordList, WordList>& lists, std::u16string_view headword)
{
    for (std::size_t i = 0; i < lists.first.size(); ++i)
        if (lists.first[i] == headword)
            return utf16ToUtf8(lists.second[i]);
    return "(missing)";
}

std::vector<std::string> headwordsOf(const std::pair<WordList, WordList>& lists)
{
    std::vector<std::string> out;
    for (const auto& headword : lists.first)
        out.push_back(utf16ToUtf8(headword));
    return out;
}

TEST(EntryBuilderTest, MergesOneHeadwordFromSeveralSourcesWithoutRepeatingASense)
{
    ImportReport report;
    const auto first = report.addSource("a.tsv", "tab-separated");
    const auto second = report.addSource("b.tsv", "tab-separated");
    EntryBuilder builder(report);
    EXPECT_EQ(builder.add(entry("book", {"کتاب"}), first), EntryBuilder::Outcome::Kept);
    EXPECT_EQ(builder.add(entry("pen", {"قلم"}), first), EntryBuilder::Outcome::Kept);
    EXPECT_EQ(builder.add(entry(" book ", {"ټوک", "  کتاب "}), second), EntryBuilder::Outcome::Merged);
    EXPECT_EQ(builder.add(entry("book", {"ټوک"}), second), EntryBuilder::Outcome::Merged);
    const auto lists = finishedLists(builder, "en");
    EXPECT_EQ(headwordsOf(lists), (std::vector<std::string>{"book", "pen"}));
    EXPECT_EQ(meaningOf(lists, u"book"), "1. کتاب; 2. ټوک");
    EXPECT_EQ(meaningOf(lists, u"pen"), "قلم");
    EXPECT_EQ(report.keptCount(first), 2U);
    EXPECT_EQ(report.keptCount(second), 0U);
}

TEST(EntryBuilderTest, JoinsSensesNumberedInOrderWithWhiteSpaceCollapsed)
{
    const struct {
        std::vector<std::string> senses;
        std::string meaning;
    } cases[] = {
        {{"a  written\twork\n"}, "a written work"},
        {{"to read", "", "   ", "a reading"}, "1. to read; 2. a reading"},
        {{"first.", "second", "third"}, "1. first. 2. second; 3. third"},
        {{"\xE2\x80\x83wide\xC2\xA0space\xE2\x80\xA8"}, "wide space"},
    };
    for (const auto& test : cases) {
        ImportReport report;
        EntryBuilder builder(report);
        builder.add(entry("word", test.senses), report.addSource("s.tsv", "tab-separated"));
        EXPECT_EQ(meaningOf(finishedLists(builder, "en"), u"word"), test.meaning) << test.meaning;
    }
}

// Lines are numbered where the senses lie; numbers of two and three digits
// take more room than was kept beside the senses.
TEST(EntryBuilderTest, NumbersManySensesInOrder)
{
    for (const int count : {2, 11, 120}) {
        ImportReport report;
        const auto source = report.addSource("s.tsv", "tab-separated");
        EntryBuilder builder(report);
        std::string expected;
        for (int i = 1; i <= count; ++i) {
            const std::string sense = (i % 7 == 0 ? "کتاب " : "sense ") + std::to_string(i) + (i % 5 == 0 ? "." : "");
            builder.add(entry("word", {sense}), source);
            expected += (i == 1 ? "" : expected.back() == '.' ? " " : "; ") + std::to_string(i) + ". " + sense;
        }
        EXPECT_EQ(meaningOf(finishedLists(builder, "en"), u"word"), expected) << count;
    }
}

TEST(EntryBuilderTest, SkipsEntriesTheImageCannotHoldAndSaysWhy)
{
    const std::string tooLong(kLongestEntryBytes + 1, 'x');
    const struct {
        SourceEntry entry;
        std::string reason;
    } cases[] = {
        {entry("  \t ", {"x"}), "empty headword"},
        {entry("smile\xF0\x9F\x98\x80", {"x"}), "headword holds a character outside the Basic Multilingual Plane"},
        {entry("bell\x07", {"x"}), "headword holds a control character or noncharacter"},
        {entry("word\xEF\xB7\x90", {"x"}), "headword holds a control character or noncharacter"},
        {entry("word", {}), "no meaning"},
        {entry("word", {" ", "\n"}), "no meaning"},
        {entry(tooLong, {"x"}), "headword longer than the limit of 65536 bytes"},
        {entry("word", {"bad \xC3"}), "meaning is not valid UTF-8"},
    };
    for (const auto& test : cases) {
        ImportReport report;
        const auto source = report.addSource("s.tsv", "tab-separated");
        EntryBuilder builder(report);
        EXPECT_EQ(builder.add(test.entry, source), EntryBuilder::Outcome::Skipped) << test.reason;
        EXPECT_TRUE(builder.empty());
        std::ostringstream printed;
        report.print(printed);
        EXPECT_NE(printed.str().find("skipped 1: " + test.reason + " (s.tsv:1)"), std::string::npos) << printed.str();
    }
}

TEST(EntryBuilderTest, KeepsMeaningsWithinTheImageLimitsAndReportsWhatItLeftOut)
{
    ImportReport report;
    const auto source = report.addSource("s.tsv", "tab-separated");
    EntryBuilder builder(report);
    const std::string half(kLongestEntryBytes / 2, 'h');
    const std::string otherHalf(kLongestEntryBytes / 2, 'i');
    std::string longPashto;
    for (std::size_t i = 0; i < kLongestEntryBytes / 2 + 1; ++i)
        longPashto += "\xD9\xBE";  // پ, two bytes
    builder.add(entry("emoji", {"smile \xF0\x9F\x98\x80 now"}, "s.tsv:1"), source);
    builder.add(entry("halves", {half, otherHalf, "third"}, "s.tsv:2"), source);
    builder.add(entry("long", {longPashto}, "s.tsv:3"), source);
    const auto lists = finishedLists(builder, "en");

    EXPECT_EQ(meaningOf(lists, u"emoji"), "smile now");
    EXPECT_TRUE(meaningOf(lists, u"halves") == "1. " + half);
    const std::string cut = meaningOf(lists, u"long");
    EXPECT_LE(cut.size(), kLongestEntryBytes);
    EXPECT_GE(cut.size(), kLongestEntryBytes - 1);
    for (const auto& meaning : lists.second)
        EXPECT_EQ(entryCharacterFault(meaning), "");
    std::ostringstream printed;
    report.print(printed);
    EXPECT_NE(printed.str().find("characters outside the Basic Multilingual Plane left out of the meaning (s.tsv:1)"),
              std::string::npos)
        << printed.str();
    EXPECT_NE(printed.str().find("senses past the limit of 65536 bytes left out (s.tsv: halves)"), std::string::npos);
    EXPECT_NE(printed.str().find("meaning cut at the limit of 65536 bytes (s.tsv: long)"), std::string::npos);
}

// The first match in stored order must be the word a reader of the
// language expects, where code-point order or letter case would give another.
TEST(EntryBuilderTest, StoresHeadwordsInTheirLanguagesCollationForTheFirstMatch)
{
    const struct {
        const char* locale;
        std::vector<std::string> headwords;
        std::u16string typed;
        std::string expected;
    } cases[] = {
        {"en", {"Aachen", "Ab", "aardvark", "a"}, u"a", "a"},
        {"en", {"Apple", "apple pie", "apple"}, u"apple", "apple"},
        {"en", {"cafeteria", "Café", "cafe"}, u"caf", "cafe"},
        // Pashto's alphabet puts ښ before ل; code points put it after.
        {"ps", {"پل", "پښتو"}, u"پ", "پښتو"},
        {"ps", {"ګل", "کور"}, u"ک", "کور"},
    };
    for (const auto& test : cases) {
        ImportReport report;
        const auto source = report.addSource("s.tsv", "tab-separated");
        EntryBuilder builder(report);
        for (const auto& headword : test.headwords)
            builder.add(entry(headword, {"m"}), source);
        const auto lists = finishedLists(builder, test.locale);
        const int first = findFirstByScan(lists.first, test.typed);
        ASSERT_GE(first, 0);
        EXPECT_EQ(utf16ToUtf8(lists.first[static_cast<std::size_t>(first)]), test.expected) << test.expected;
    }
}

TEST(EntryBuilderTest, KeepsHeadwordsThatCollateEqualInTheOrderFirstMet)
{
    for (const auto& [first, second] : {std::pair<std::string, std::string>{"\xC3\xA9", "e\xCC\x81"},
                                        std::pair<std::string, std::string>{"e\xCC\x81", "\xC3\xA9"}}) {
        ImportReport report;
        const auto source = report.addSource("s.tsv", "tab-separated");
        EntryBuilder builder(report);
        builder.add(entry(first, {"first"}), source);
        builder.add(entry(second, {"second"}), source);
        const auto lists = finishedLists(builder, "en");
        EXPECT_EQ(headwordsOf(lists), (std::vector<std::string>{first, second}));
    }
}

TEST(EntryBuilderTest, ReverseMakesEachTermOfAMeaningAHeadword)
{
    ImportReport report;
    const auto source = report.addSource("s.tsv", "tab-separated");
    EntryBuilder englishPashto(report);
    EntryBuilder pashtoEnglish(report);
    englishPashto.add(entry("book", {"کتاب، ټوک", "1. لیک 2. کتاب"}), source);
    englishPashto.add(entry("volume", {"ټوک; جلد"}), source);
    const auto reverse = report.addSource("--reverse", "from the English-Pashto meanings");
    pashtoEnglish.addReverseOf(englishPashto, reverse);
    EXPECT_EQ(report.keptCount(reverse), 4U);
    const auto lists = finishedLists(pashtoEnglish, "ps");
    EXPECT_EQ(meaningOf(lists, u"کتاب"), "book");
    EXPECT_EQ(meaningOf(lists, u"ټوک"), "1. book; 2. volume");
    EXPECT_EQ(meaningOf(lists, u"لیک"), "book");
    EXPECT_EQ(meaningOf(lists, u"جلد"), "volume");
}

}  // namespace
}  // namespace varkelo::pack

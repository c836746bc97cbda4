#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "core/DictionaryImageWriter.h"
#include "pack/SourceImport.h"
#include "FinishedLists.h"

namespace varkelo::pack {
namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The image is written from the builders' UTF-8, each entry made into
// UTF-16 as it goes, its length asked for apart: it must be the image of
// the same lists held whole in UTF-16, to the offsets, the index and the
// checksum. Characters of two and three bytes, ASCII runs on both sides of
// them, the last entry of a list and an empty direction all show here.
TEST(SourceImportTest, ImageFromTheBuildersIsTheImageOfTheirLists)
{
    ImportReport report;
    const auto source = report.addSource("s.tsv", "tab-separated");
    EntryBuilder englishPashto(report);
    EntryBuilder pashtoEnglish(report);
    englishPashto.add({"book", {"کتاب", "ټوک"}, Language::Unknown, "s.tsv:1"}, source);
    englishPashto.add({"euro", {"the € sign…"}, Language::Unknown, "s.tsv:2"}, source);
    englishPashto.add({"Äpfel und Birnen", {"مڼې او ناک", "apples and pears"}, Language::Unknown, "s.tsv:3"}, source);
    englishPashto.add({"zebra", {"a long ASCII meaning that ends the text"}, Language::Unknown, "s.tsv:4"}, source);
    englishPashto.finish("en");
    pashtoEnglish.finish("ps");
    Dictionary lists;
    std::tie(lists.eword, lists.pmean) = listsOf(englishPashto);
    std::tie(lists.pword, lists.emean) = listsOf(pashtoEnglish);
    ASSERT_EQ(lists.eword.size(), 4U);

    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("builders-" + std::to_string(getpid()) + ".vkd");
    std::string fault;
    ASSERT_TRUE(writeDictionaryImageFile(imageListsOf(englishPashto, pashtoEnglish), path, fault)) << fault;
    EXPECT_EQ(readFile(path), writeDictionaryImage(lists));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace varkelo::pack

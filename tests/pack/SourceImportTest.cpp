#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>

#include "core/DictionaryImage.h"
#include "core/DictionaryImageWriter.h"
#include "core/FormFinder.h"
#include "core/Utf.h"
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

// Pashto entries as a Wiktionary extract gives them: forms with the tags
// that are no spelling of the word, entries that are only a form of
// another, one that names a word the extract lacks, two that name each
// other, a form too long for a headword and one of vowel signs alone.
const std::string kPashtoForms =
    R"({"word": "ښځه", "lang_code": "ps", "pos": "noun", "forms": [{"form": "ṣ̌ə́ja", "tags": ["romanization"]}, {"form": "ښځه", "tags": ["canonical"]}, {"form": "f", "tags": ["class"]}, {"form": "ښځې", "tags": ["plural"]}, {"form": "ښځو", "tags": ["oblique", "plural"]}, {"form": "َ", "tags": ["plural"]}], "senses": [{"glosses": ["woman"]}]}
{"word": "ښځې", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of ښځه"], "form_of": [{"word": "ښځه"}], "tags": ["form-of", "plural"]}]}
{"word": "هلکان", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of هلک"], "form_of": [{"word": "هلک"}]}]}
{"word": "هلک", "lang_code": "ps", "pos": "noun", "forms": [{"form": "halək", "tags": ["romanization"]}, {"form": "no-table-tags", "tags": ["table-tags"]}, {"form": "هلکانو", "tags": ["oblique", "plural"]}], "senses": [{"glosses": ["boy"]}]}
{"word": "کتاب", "lang_code": "ps", "pos": "noun", "forms": [{"form": "kitāb", "tags": ["romanization"]}, {"form": "کتابونه", "tags": ["plural"]}, {"form": ")" + std::string(70000, 'x') + R"(ب", "tags": ["plural"]}], "senses": [{"glosses": ["book"]}]}
{"word": "ګلونه", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of ګل"], "form_of": [{"word": "ګل"}]}]}
{"word": "الف", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["form of ب"], "form_of": [{"word": "ب"}]}]}
{"word": "ب", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["form of الف"], "form_of": [{"word": "الف"}]}]}
)";

// The forms reach the image as a table from each form to its headword:
// a plural selected elsewhere finds its headword, and whatever points
// nowhere or loops stays an entry of its own, counted in the report.
TEST(SourceImportTest, WiktionaryFormsBecomeTheTableOfTheirHeadwords)
{
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("forms-" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(path, std::ios::binary) << kPashtoForms;
    PackOptions options;
    options.sources.push_back({path, SourceRoute::PashtoEnglish, std::nullopt});
    ImportReport report;
    std::ostringstream bar;
    ProgressBar progress(bar, false);
    std::string reverse;
    EntryBuilder englishPashto(report);
    EntryBuilder pashtoEnglish(report);
    importSources(options, report, progress, reverse, englishPashto, pashtoEnglish);
    std::filesystem::remove(path);

    Dictionary lists;
    std::tie(lists.pword, lists.emean) = listsOf(pashtoEnglish);
    // ښځې and هلکان are forms now; ګلونه, الف and ب stand as they came.
    EXPECT_EQ(lists.pword, (WordList{u"الف", u"ب", u"ښځه", u"کتاب", u"ګلونه", u"هلک"}));
    const DictionaryImage image(lists, imageFormsOf(englishPashto, pashtoEnglish));
    const FormsTable& forms = image.pword().forms();
    std::vector<std::string> table;
    for (std::size_t i = 0; i < forms.size(); ++i)
        table.push_back(utf16ToUtf8(forms.form(i)) + " " + utf16ToUtf8(lists.pword[forms.headword(i)]));
    EXPECT_EQ(table, (std::vector<std::string>{"هلکان هلک", "هلکانو هلک", "ښځو ښځه", "ښځې ښځه", "کتابونه کتاب"}));

    const FormFinder finder(image.pword(), true, "/nonexistent");
    for (const auto& [form, headword] : {std::pair{u"ښځې", u"ښځه"}, {u"هلکان", u"هلک"}, {u"کتابونه", u"کتاب"}}) {
        const FoundForm found = finder.find(form);
        EXPECT_EQ(found.way, FoundForm::Way::DictionaryForm) << utf16ToUtf8(form);
        EXPECT_EQ(utf16ToUtf8(found.text), utf16ToUtf8(headword));
    }

    std::ostringstream printed;
    report.print(printed);
    EXPECT_NE(printed.str().find("8 read, 6 kept, 2 merged, 0 skipped"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("changed 3: a form of a word that is not a headword here left out of the forms table"),
              std::string::npos)
        << printed.str();
    EXPECT_NE(printed.str().find("changed 1: a form that is not plain text of at most 65536 bytes left out"),
              std::string::npos)
        << printed.str();
}

}  // namespace
}  // namespace varkelo::pack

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
#include "QuietImport.h"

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
// other, a form too long for a headword and one of vowel signs alone; and
// forms that are entries in their own right: کورونه, with a meaning of its
// own, and کِتاب, کتاب with a vowel sign.
const std::string kPashtoForms =
    R"({"word": "ښځه", "lang_code": "ps", "pos": "noun", "forms": [{"form": "ṣ̌ə́ja", "tags": ["romanization"]}, {"form": "ښځه", "tags": ["canonical"]}, {"form": "f", "tags": ["class"]}, {"form": "ښځې", "tags": ["plural"]}, {"form": "ښځو", "tags": ["oblique", "plural"]}, {"form": "َ", "tags": ["plural"]}], "senses": [{"glosses": ["woman"]}]}
{"word": "ښځې", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of ښځه"], "form_of": [{"word": "ښځه"}], "tags": ["form-of", "plural"]}]}
{"word": "هلکان", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of هلک"], "form_of": [{"word": "هلک"}]}]}
{"word": "هلک", "lang_code": "ps", "pos": "noun", "forms": [{"form": "halək", "tags": ["romanization"]}, {"form": "no-table-tags", "tags": ["table-tags"]}, {"form": "هلکانو", "tags": ["oblique", "plural"]}], "senses": [{"glosses": ["boy"]}]}
{"word": "کتاب", "lang_code": "ps", "pos": "noun", "forms": [{"form": "kitāb", "tags": ["romanization"]}, {"form": "کتابونه", "tags": ["plural"]}, {"form": "کِتاب", "tags": ["plural"]}, {"form": ")" +
    std::string(70000, 'x') + R"(ب", "tags": ["plural"]}], "senses": [{"glosses": ["book"]}]}
{"word": "ګلونه", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of ګل"], "form_of": [{"word": "ګل"}]}]}
{"word": "الف", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["form of ب"], "form_of": [{"word": "ب"}]}]}
{"word": "ب", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["form of الف"], "form_of": [{"word": "الف"}]}]}
{"word": "کورونه", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of کور"], "form_of": [{"word": "کور"}]}, {"glosses": ["households"]}]}
{"word": "کور", "lang_code": "ps", "pos": "noun", "forms": [{"form": "کورونه", "tags": ["plural"]}, {"form": "کورونو", "tags": ["oblique", "plural"]}], "senses": [{"glosses": ["house"]}]}
)";

// The forms reach the image as a table from each form to its headword,
// and every entry stays one: a plural selected elsewhere finds its
// headword, typed it finds its own entry; a link to a word that is no
// entry in its own right is left out and counted, and a form that is such
// an entry is never in the table.
TEST(SourceImportTest, WiktionaryFormsBecomeTheTableOfTheirHeadwords)
{
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("forms-" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(path, std::ios::binary) << kPashtoForms;
    PackOptions options;
    options.sources.push_back({path, SourceRoute::PashtoEnglish, std::nullopt});
    const test::QuietImport import(options);
    std::filesystem::remove(path);
    const EntryBuilder& englishPashto = import.englishPashto;
    const EntryBuilder& pashtoEnglish = import.pashtoEnglish;

    Dictionary lists;
    std::tie(lists.pword, lists.emean) = listsOf(pashtoEnglish);
    EXPECT_EQ(lists.pword,
              (WordList{u"الف", u"ب", u"ښځه", u"ښځې", u"کتاب", u"کور", u"کورونه", u"ګلونه", u"هلک", u"هلکان"}));
    const DictionaryImage image(lists, imageFormsOf(englishPashto, pashtoEnglish));
    const FormsTable& forms = image.pword().forms();
    std::vector<std::string> table;
    for (std::size_t i = 0; i < forms.size(); ++i)
        table.push_back(utf16ToUtf8(forms.form(i)) + " " + utf16ToUtf8(lists.pword[forms.headword(i)]));
    EXPECT_EQ(table, (std::vector<std::string>{"هلکان هلک", "هلکانو هلک", "ښځو ښځه", "ښځې ښځه", "کتابونه کتاب",
                                               "کورونو کور"}));

    const FormFinder finder(image.pword(), true, "/nonexistent");
    const struct {
        std::u16string text;
        FoundForm::Way way;
        std::u16string box;
    } cases[] = {
        {u"ښځې", FoundForm::Way::DictionaryForm, u"ښځه"},      {u"هلکان", FoundForm::Way::DictionaryForm, u"هلک"},
        {u"کتابونه", FoundForm::Way::DictionaryForm, u"کتاب"}, {u"کورونه", FoundForm::Way::AsGiven, u"کورونه"},
        {u"کِتاب", FoundForm::Way::AsGiven, u"کِتاب"},
    };
    for (const auto& c : cases) {
        const FoundForm found = finder.find(c.text);
        EXPECT_EQ(found.way, c.way) << utf16ToUtf8(c.text);
        EXPECT_EQ(utf16ToUtf8(found.text), utf16ToUtf8(c.box));
    }

    std::ostringstream printed;
    import.report.print(printed);
    EXPECT_NE(printed.str().find("10 read, 10 kept, 0 merged, 0 skipped"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find(
                  "changed 3: a form of a word that is no entry in its own right here left out of the forms table"),
              std::string::npos)
        << printed.str();
    EXPECT_NE(printed.str().find("changed 1: a form that is not plain text of at most 65536 bytes left out"),
              std::string::npos)
        << printed.str();
}

}  // namespace
}  // namespace varkelo::pack

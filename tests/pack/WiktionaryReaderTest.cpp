#include <gtest/gtest.h>

#include <zlib.h>

#include "pack/WiktionaryReader.h"
#include "SourceFixture.h"

using namespace varkelo::pack;
using namespace varkelo::pack::test;

namespace {

using Senses = std::vector<std::string>;

// Lines in the English Wiktionary's schema, with the fields an extractor
// writes that the reader has no use for.
const std::string kExtract =
    R"({"word": "اوبه", "lang": "Pashto", "lang_code": "ps", "pos": "noun", "forms": [{"form": "obə", "tags": ["romanization"]}, {"form": "اوبو", "tags": ["oblique", "plural"]}], "sounds": [{"ipa": "/o.ˈbə/"}], "senses": [{"glosses": ["water"], "raw_glosses": ["water"]}, {"glosses": ["juice", "fruit  juice"]}, {"tags": ["no-gloss"]}]}
{"word": "کورونه", "lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["plural of کور"], "form_of": [{"word": "کور"}], "tags": ["form-of", "plural"]}]}

{"word": "سړی", "lang_code": "ps", "pos": "noun", "senses": [{"raw_glosses": ["(colloquial) man"]}]}
{"lang_code": "ps", "pos": "noun", "senses": [{"glosses": ["lost"]}]}
{"word": "بې", "lang_code": "ps", "pos": "prep"}
{"word": "water", "lang": "English", "lang_code": "en", "pos": "noun", "senses": [{"glosses": ["clear liquid"]}], "translations": [{"lang": "Pashto", "code": "ps", "word": "اوبه", "roman": "obə", "sense": "clear liquid H₂O"}, {"code": "ps", "word": "آب", "sense": "clear liquid H₂O"}, {"code": "ps", "word": "اوبه", "sense": "clear liquid H₂O"}, {"code": "fa", "word": "آب", "sense": "clear liquid H₂O"}, {"code": "ps", "word": "اوبول", "sense": "to pour water on"}]}
{"word": "house", "lang_code": "en", "pos": "noun", "translations": [{"code": "ps", "sense": "dwelling"}]}
{"word": "cat", "lang_code": "en", "pos": "noun", "translations": [{"code": "de", "word": "Katze"}]}
{"word": "Haus", "lang_code": "de", "pos": "noun", "senses": [{"glosses": ["house"]}], "translations": [{"code": "ps", "word": "کور"}]}
{"word": "home", "lang_code": "en", "pos": "noun", "senses": [{"glosses": ["dwelling"], "translations": [{"lang_code": "ps", "word": "کور"}]}]}
)";

}  // namespace

class WiktionaryStorage : public testing::TestWithParam<bool> {};

TEST_P(WiktionaryStorage, GivesBothDirectionsAndSkipsEntriesWithoutTheirFields)
{
    TempFolder folder;
    const bool compressed = GetParam();
    const auto file = folder.write(compressed ? "ps.jsonl.gz" : "ps.jsonl", compressed ? gzip(kExtract) : kExtract);
    RecordingSink sink;
    readWiktionary(file, sink);
    ASSERT_EQ(sink.entries.size(), 5u);
    const auto& water = sink.entries[0];
    EXPECT_EQ(water.headword, "اوبه");
    EXPECT_EQ(water.language, Language::Pashto);
    EXPECT_EQ(water.senses, (Senses{"water", "juice: fruit juice"}));
    EXPECT_EQ(water.place, file.string() + ":1");
    EXPECT_EQ(sink.entries[1].senses, (Senses{"plural of کور"}));
    EXPECT_EQ(sink.entries[2].headword, "سړی");
    EXPECT_EQ(sink.entries[2].senses, (Senses{"(colloquial) man"}));
    EXPECT_EQ(sink.entries[2].place, file.string() + ":4");
    EXPECT_EQ(sink.entries[3].headword, "water");
    EXPECT_EQ(sink.entries[3].language, Language::English);
    EXPECT_EQ(sink.entries[3].senses, (Senses{"اوبه, آب", "اوبول"}));
    EXPECT_EQ(sink.entries[4].headword, "home");
    EXPECT_EQ(sink.entries[4].senses, (Senses{"کور"}));
    EXPECT_EQ(sink.skips,
              (std::vector<std::string>{file.string() + ":5: no \"word\"",
                                        file.string() + ":6: the Pashto entry \"بې\" has no glosses",
                                        file.string() + ":8: the Pashto translations of \"house\" have no \"word\""}));
    const auto size = std::filesystem::file_size(file);
    EXPECT_EQ(sink.lastProgress, std::make_pair(size, size));
}

INSTANTIATE_TEST_SUITE_P(Storage, WiktionaryStorage, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gzip" : "Plain"; });

struct BadLine {
    std::string name;
    std::string line;
    std::string message;  // after "file:2: "
};

void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.name; }

class WiktionaryBadLine : public testing::TestWithParam<BadLine> {};

// Whether or not the line is about Pashto, it stops the import.
TEST_P(WiktionaryBadLine, IsRefusedNamingTheLine)
{
    TempFolder folder;
    const auto file = folder.write("bad.jsonl", R"({"word": "ok", "lang_code": "ps", "senses": []})"
                                                "\n" +
                                                    GetParam().line + "\n{}\n");
    RecordingSink sink;
    try {
        readWiktionary(file, sink);
        FAIL() << "the source was read";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.what(), file.string() + ":2: " + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WiktionaryBadLine,
    testing::Values(BadLine{"CutShort", R"({"word": "x", "lang_code": "ps")",
                            "not JSON (parse error at column 32: syntax error while parsing object - unexpected "
                            "end of input; expected '}')"},
                    BadLine{"NotAboutPashto", R"(word: "cat")",
                            "not JSON (parse error at column 1: syntax error while parsing value - invalid literal; "
                            "last read: 'w')"},
                    BadLine{"NotUtf8", "{\"word\": \"caf\xE9\", \"lang_code\": \"ps\"}",
                            "not JSON (parse error at column 15: syntax error while parsing value - invalid string: "
                            "ill-formed UTF-8 byte; last read: '\"caf\xE9\"')"},
                    BadLine{"NotAnObject", R"(["ps"])", "not a JSON object"},
                    BadLine{"ArrayWithoutPashto", "[1, 2]", "not a JSON object"},
                    BadLine{"HugeNumberNotAnObject", "[1e999]", "not a JSON object"},
                    BadLine{"HugeNumberCutShort", R"({"word": "x", "lang_code": "ps", "n": 1e999)",
                            "not JSON (parse error at column 44: syntax error while parsing object - unexpected "
                            "end of input; expected '}')"},
                    BadLine{"HugeNumberThenNotJson", R"({"n": 1e999, "m": 1.5.3})",
                            "not JSON (parse error at column 22: syntax error while parsing object - invalid literal; "
                            "last read: '0  .'; expected '}')"},
                    BadLine{"Unclosed", std::string(1000, '['),
                            "not JSON (parse error at column 1001: syntax error while parsing value - unexpected end "
                            "of input; expected '[', '{', or a literal)"},
                    BadLine{"NotUtf8OutsideStrings", "{\"word\": \"x\"}\xC3\x28",
                            "not JSON (parse error at column 14: syntax error while parsing value - invalid literal; "
                            "last read: '\"x\"}\xC3'; expected end of input)"},
                    BadLine{"StringAboutPashto", "\"ps\"", "not a JSON object"}),
    [](const auto& info) { return info.param.name; });

struct UnusedField {
    std::string name;
    std::string value;  // JSON
};

void PrintTo(const UnusedField& field, std::ostream* out) { *out << field.name; }

class WiktionaryUnusedField : public testing::TestWithParam<UnusedField> {};

// Any valid JSON in a field the reader does not use is read past, on a line
// about Pashto and on one that is only checked.
TEST_P(WiktionaryUnusedField, IsReadPast)
{
    TempFolder folder;
    const auto& value = GetParam().value;
    const auto file = folder.write("odd.jsonl", R"({"word": "cat", "lang_code": "en", "extra": )" + value + "}\n" +
                                                    R"({"word": "اوبه", "lang_code": "ps", "extra": )" + value +
                                                    R"(, "senses": [{"glosses": ["water"]}]})" + "\n");
    RecordingSink sink;
    readWiktionary(file, sink);
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].senses, (Senses{"water"}));
    EXPECT_EQ(sink.entries[0].place, file.string() + ":2");
    EXPECT_TRUE(looksLikeWiktionary(file));
}

INSTANTIATE_TEST_SUITE_P(
    Values, WiktionaryUnusedField,
    testing::Values(UnusedField{"HugeNumber", "1e999"}, UnusedField{"HugeNegativeNumber", "-1.5E+400"},
                    UnusedField{"HugeInteger", "1" + std::string(400, '0')}, UnusedField{"TinyNumber", "1e-999"},
                    UnusedField{"HugeNumbersAmongStrings",
                                R"([1e999, "1e999 \"2e999", {"n": 3e999, "s": "\\"}, -0, 0.5e-3])"},
                    UnusedField{"DeepNesting", std::string(100'000, '[') + std::string(100'000, ']')},
                    UnusedField{"DeepObjects",
                                [] {
                                    std::string nested;
                                    for (int i = 0; i < 20'000; ++i)
                                        nested += "{\"a\": ";
                                    return nested + "1e999" + std::string(20'000, '}');
                                }()}),
    [](const auto& info) { return info.param.name; });

class WiktionaryWrongType : public testing::TestWithParam<BadLine> {};

// A used field of the wrong type gives no entry, and a skip where the line
// would have given one, named by its line.
TEST_P(WiktionaryWrongType, GivesNoEntry)
{
    TempFolder folder;
    const auto file = folder.write("types.jsonl", "{}\n" + GetParam().line + "\n");
    RecordingSink sink;
    readWiktionary(file, sink);
    EXPECT_TRUE(sink.entries.empty());
    EXPECT_EQ(sink.skips, GetParam().message.empty()
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{file.string() + ":2: " + GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WiktionaryWrongType,
    testing::Values(
        BadLine{"NumberWord", R"({"word": 1e999, "lang_code": "ps", "senses": [{"glosses": ["x"]}]})", "no \"word\""},
        BadLine{"ListWord", R"({"word": ["w"], "lang_code": "en", "translations": [{"code": "ps", "word": "و"}]})",
                "no \"word\""},
        BadLine{"ObjectSenses", R"({"word": "w", "lang_code": "ps", "senses": {"glosses": ["x"]}})",
                "the Pashto entry \"w\" has no glosses"},
        BadLine{"NumberGlosses", R"({"word": "w", "lang_code": "ps", "senses": [{"glosses": 5}, "x", null]})",
                "the Pashto entry \"w\" has no glosses"},
        BadLine{"NumberPashtoWord", R"({"word": "w", "lang_code": "en", "translations": [{"code": "ps", "word": 7}]})",
                "the Pashto translations of \"w\" have no \"word\""},
        BadLine{"ObjectTranslations", R"({"word": "w", "lang_code": "en", "translations": {"code": "ps"}})", ""},
        BadLine{"NumberLanguage", R"({"word": "w", "lang_code": 1e999, "senses": "ps"})", ""}),
    [](const auto& info) { return info.param.name; });

class WiktionaryHugeLine : public testing::TestWithParam<bool> {};

// A 100 MB line stops at the 16 MiB cap, in a plain file and in a gzip one,
// rather than being taken in whole.
TEST_P(WiktionaryHugeLine, IsRefusedAtTheCap)
{
    TempFolder folder;
    const auto file = folder.path(GetParam() ? "huge.jsonl.gz" : "huge.jsonl");
    {
        // Written a piece at a time: the test holds no 100 MB string either.
        gzFile out = gzopen(file.c_str(), GetParam() ? "wb1" : "wbT");
        ASSERT_TRUE(out);
        gzputs(out, "{}\n{\"word\": \"big\", \"lang_code\": \"ps\", \"senses\": [{\"glosses\": [\"");
        const std::string piece(1'000'000, 'a');
        for (int i = 0; i < 100; ++i)
            gzwrite(out, piece.data(), static_cast<unsigned>(piece.size()));
        gzputs(out, "\"]}]}\n");
        ASSERT_EQ(gzclose(out), Z_OK);
    }
    RecordingSink sink;
    try {
        readWiktionary(file, sink);
        FAIL() << "the huge line was read";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.what(), file.string() + ":2: line longer than 16 MiB");
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, WiktionaryHugeLine, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gzip" : "Plain"; });

struct FormsCase {
    const char* what;
    std::string line;
    std::vector<std::string> forms;
    std::vector<std::string> formOf;
    bool onlyFormOf;
};

// The forms an entry lists are those of its own script that spell the word
// inflected: the tags that only label a table or give a transliteration
// leave one out, and so does the word itself; the words a sense is a form
// of are read, and an entry is only a form when every glossed sense says so.
TEST(WiktionaryForms, AreTheWordsOwnInflectedFormsAndWhatItIsAFormOf)
{
    const FormsCase cases[] = {
        {"tags filtered, the word and repeats dropped",
         R"({"word": "اوبه", "lang_code": "ps", "forms": [{"form": "obə", "tags": ["romanization"]}, {"form": "اوبه", "tags": ["canonical"]}, {"form": "اوبه"}, {"form": "اوبو", "tags": ["oblique", "plural"]}, {"form": "اوبو"}, {"form": "م", "tags": ["class"]}, {"form": "ګردان", "tags": ["table-tags"]}, {"form": "نوم", "tags": ["inflection-template"]}, {"form": "ابو", "tags": ["transliteration"]}, {"form": "obo", "tags": ["plural"]}, {"form": 5}, {"tags": ["plural"]}, {"form": "اوبې", "tags": ["plural", "feminine"]}], "senses": [{"glosses": ["water"]}]})",
         {"اوبو", "اوبې"},
         {},
         false},
        {"only a form of another word",
         R"({"word": "کورونه", "lang_code": "ps", "senses": [{"glosses": ["plural of کور"], "form_of": [{"word": "کور"}, {"word": "کور"}]}, {"tags": ["no-gloss"], "form_of": [{"word": "کوره"}]}]})",
         {},
         {"کور", "کوره"},
         true},
        {"a form with a meaning of its own",
         R"({"word": "کورونه", "lang_code": "ps", "senses": [{"glosses": ["plural of کور"], "form_of": [{"word": "کور"}]}, {"glosses": ["households"]}]})",
         {},
         {"کور"},
         false},
        {"a form of no word",
         R"({"word": "کورونه", "lang_code": "ps", "senses": [{"glosses": ["plural"], "form_of": [{"word": 7}, {"word": ""}, {}]}]})",
         {},
         {},
         false},
        {"English forms are the Latin ones",
         R"({"word": "water", "lang_code": "en", "forms": [{"form": "waters", "tags": ["plural"]}, {"form": "اوبه"}, {"form": "wåter"}], "translations": [{"code": "ps", "word": "اوبه"}]})",
         {"waters", "wåter"},
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        RecordingSink sink;
        readWiktionary(folder.write("forms.jsonl", c.line + "\n"), sink);
        ASSERT_EQ(sink.entries.size(), 1u);
        EXPECT_EQ(sink.entries[0].forms, c.forms);
        EXPECT_EQ(sink.entries[0].formOf, c.formOf);
        EXPECT_EQ(sink.entries[0].onlyFormOf, c.onlyFormOf);
    }
}

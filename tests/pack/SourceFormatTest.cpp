#include <gtest/gtest.h>

#include <functional>

#include "pack/MarkupText.h"
#include "pack/SourceFormat.h"
#include "SourceFixture.h"

using namespace varkelo::pack;
using namespace varkelo::pack::test;

namespace {

std::filesystem::path writeStarDict(const TempFolder& folder)
{
    StarDictFixture fixture;
    fixture.entries = {{"word", "meaning"}};
    fixture.dictzipData = true;
    return fixture.write(folder);
}

std::filesystem::path writeDictd(const TempFolder& folder)
{
    DictdFixture fixture;
    fixture.entries = {{"word", "word\nmeaning\n"}};
    return fixture.write(folder);
}

}  // namespace

struct Detection {
    std::string name;
    std::function<std::filesystem::path(const TempFolder&)> write;
    std::optional<SourceFormat> format;  // nothing: cannot tell
};

void PrintTo(const Detection& detection, std::ostream* out) { *out << detection.name; }

class FormatDetection : public testing::TestWithParam<Detection> {};

TEST_P(FormatDetection, TellsTheFormatFromTheContent)
{
    TempFolder folder;
    const auto file = GetParam().write(folder);
    if (GetParam().format) {
        EXPECT_EQ(detectFormat(file), *GetParam().format);
        return;
    }
    try {
        detectFormat(file);
        FAIL() << "a format was told";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.what(), file.string() + ": cannot tell the format; use --format");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, FormatDetection,
    testing::Values(
        Detection{"StarDictIfo", writeStarDict, SourceFormat::StarDict},
        Detection{"StarDictDictzip",
                  [](auto& f) {
                      writeStarDict(f);
                      return f.path("words.dict.dz");
                  },
                  SourceFormat::StarDict},
        Detection{"StarDictIdxNamedJsonl",
                  [](auto& f) {
                      writeStarDict(f);
                      std::filesystem::rename(f.path("words.idx"), f.path("other.idx"));
                      return f.path("other.idx");
                  },
                  std::nullopt},
        Detection{"DictdIndex", writeDictd, SourceFormat::Dictd},
        Detection{"DictdDict",
                  [](auto& f) {
                      writeDictd(f);
                      return f.path("words.dict");
                  },
                  SourceFormat::Dictd},
        Detection{"DictdIndexOfOtherLines",
                  [](auto& f) {
                      writeDictd(f);
                      return f.write("words.index", "word\tmeaning\n");
                  },
                  SourceFormat::TabSeparated},
        Detection{"Jsonl", [](auto& f) { return f.write("a.txt", "\n{\"word\": \"x\"}\n"); }, SourceFormat::Wiktionary},
        Detection{"JsonlGzip", [](auto& f) { return f.write("a", gzip("{\"word\": \"x\", \"a\": [1]}\n")); },
                  SourceFormat::Wiktionary},
        Detection{"JsonWithoutWord", [](auto& f) { return f.write("a.jsonl", "{\"name\": \"x\"}\n"); }, std::nullopt},
        Detection{"Tsv", [](auto& f) { return f.write("a.tsv", "# glossary\n\nword\tmeaning\nكور\thouse\n"); },
                  SourceFormat::TabSeparated},
        Detection{"PlainText", [](auto& f) { return f.write("a.tsv", "just text\nword\tmeaning\n"); }, std::nullopt},
        Detection{"GzipTsv", [](auto& f) { return f.write("a.tsv.gz", gzip("word\tmeaning\n")); }, std::nullopt},
        Detection{"Empty", [](auto& f) { return f.write("a.tsv", ""); }, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(FormatDetection, NamesAFileThatIsNotThere)
{
    TempFolder folder;
    try {
        detectFormat(folder.path("missing.ifo"));
        FAIL() << "a format was told";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.what(), folder.path("missing.ifo").string() + ": not a file that can be read");
    }
}

TEST(FormatNames, AreTheFourOfTheCommandLine)
{
    EXPECT_EQ(formatNamed("tsv"), SourceFormat::TabSeparated);
    EXPECT_EQ(formatNamed("stardict"), SourceFormat::StarDict);
    EXPECT_EQ(formatNamed("dictd"), SourceFormat::Dictd);
    EXPECT_EQ(formatNamed("wiktionary"), SourceFormat::Wiktionary);
    EXPECT_FALSE(formatNamed("StarDict"));
    EXPECT_FALSE(formatNamed(""));
}

struct MarkupCase {
    std::string markup;
    Markup kind;
    std::string text;
};

class MarkupToText : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupToText, KeepsTheTextAndItsBreaks)
{
    EXPECT_EQ(markupToText(GetParam().markup, GetParam().kind), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MarkupToText,
    testing::Values(MarkupCase{"a &unknown; &amp;amp; & b", Markup::Pango, "a &unknown; &amp; & b"},
                    MarkupCase{"&#0;&#xD800;&#x110000;&#65;&#x41;&#;&#x;", Markup::Pango,
                               "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                               "AA&#;&#x;"},
                    MarkupCase{"1 < 2 <!-- <b>hidden</b> --> ok", Markup::Html, "1 < 2  ok"},
                    MarkupCase{"a<BR>b<br/>c\nd", Markup::Html, "a\nb\nc d"},
                    MarkupCase{"a\nb<span foreground=\"red\">c</span>", Markup::Pango, "a\nbc"},
                    MarkupCase{"<k>head</k><tr>hɛd</tr> <def>the top</def>", Markup::Xdxf, "[hɛd] \nthe top\n"},
                    MarkupCase{"<STYLE>p {}</STYLE>x<script src=a.js/>y", Markup::Html, "xy"},
                    MarkupCase{"unclosed <b", Markup::Pango, "unclosed <b"},
                    MarkupCase{"<?xml version=\"1.0\"?><!DOCTYPE html>a", Markup::Html, "a"}));

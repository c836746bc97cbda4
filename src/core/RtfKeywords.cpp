#include "core/RtfKeywords.h"

#include <array>
#include <unordered_map>

namespace varkelo {
namespace {

// Destinations whose content is never text of the document.
constexpr std::array<std::string_view, 62> kSkippedDestinations{
    "aftncn",
    "aftnsep",
    "aftnsepc",
    "annotation",
    "atnauthor",
    "atnid",
    "author",
    "background",
    "bkmkend",
    "bkmkstart",
    "blipuid",
    "buptim",
    "colorschememapping",
    "comment",
    "company",
    "creatim",
    "datafield",
    "datastore",
    "defchp",
    "defpap",
    "do",
    "doccomm",
    "docvar",
    "falt",
    "fldinst",
    "filetbl",
    "fname",
    "fontemb",
    "fontfile",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "generator",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "latentstyles",
    "listoverridetable",
    "listtable",
    "object",
    "objdata",
    "panose",
    "pict",
    "pn",
    "private",
    "revtbl",
    "rsidtbl",
    "shp",
    "stylesheet",
    "template",
    "themedata",
    "title",
    "wgrffmtfilter",
    "xe",
    "xmlnstbl",
};

const std::unordered_map<std::string_view, RtfKeywordEntry>& keywordTable()
{
    using K = RtfKeyword;
    static const auto table = [] {
        std::unordered_map<std::string_view, RtfKeywordEntry> words{
            {"ansi", {K::Ansi}},
            {"ansicpg", {K::AnsiCodePage}},
            {"mac", {K::Mac}},
            {"pc", {K::Pc}},
            {"pca", {K::Pca}},
            {"deff", {K::DefaultFont}},
            {"fonttbl", {K::FontTable}},
            {"colortbl", {K::ColorTable}},
            {"f", {K::Font}},
            {"fcharset", {K::FontCharset}},
            {"cpg", {K::FontCodePage}},
            {"red", {K::Red}},
            {"green", {K::Green}},
            {"blue", {K::Blue}},
            {"par", {K::Paragraph}},
            {"pard", {K::ParagraphDefaults}},
            {"plain", {K::Plain}},
            {"tab", {K::Tab}},
            {"line", {K::Line}},
            {"u", {K::Unicode}},
            {"uc", {K::UnicodeSkip}},
            {"bin", {K::Binary}},
            {"ql", {K::AlignLeft}},
            {"qr", {K::AlignRight}},
            {"qc", {K::AlignCenter}},
            {"qj", {K::AlignJustify}},
            {"qd", {K::AlignJustify}},
            {"rtlpar", {K::RightToLeftParagraph}},
            {"ltrpar", {K::LeftToRightParagraph}},
            {"rtlch", {K::RightToLeftCharacters}},
            {"ltrch", {K::LeftToRightCharacters}},
            {"fi", {K::FirstIndent}},
            {"li", {K::LeftIndent}},
            {"ri", {K::RightIndent}},
            {"tx", {K::TabStop}},
            {"cf", {K::Color}},
            {"fs", {K::FontSize}},
            {"lang", {K::Language}},
            {"emdash", {K::Character, u'\u2014'}},
            {"endash", {K::Character, u'\u2013'}},
            {"emspace", {K::Character, u'\u2003'}},
            {"enspace", {K::Character, u'\u2002'}},
            {"qmspace", {K::Character, u'\u2005'}},
            {"bullet", {K::Character, u'\u2022'}},
            {"lquote", {K::Character, u'\u2018'}},
            {"rquote", {K::Character, u'\u2019'}},
            {"ldblquote", {K::Character, u'\u201C'}},
            {"rdblquote", {K::Character, u'\u201D'}},
            {"ltrmark", {K::Character, u'\u200E'}},
            {"rtlmark", {K::Character, u'\u200F'}},
            {"zwj", {K::Character, u'\u200D'}},
            {"zwnj", {K::Character, u'\u200C'}},
        };
        for (std::string_view name : kSkippedDestinations)
            words.emplace(name, RtfKeywordEntry{K::SkippedDestination});
        return words;
    }();
    return table;
}

}  // namespace

RtfKeywordEntry rtfKeywordOf(std::string_view name)
{
    const auto& table = keywordTable();
    const auto found = table.find(name);
    return found == table.end() ? RtfKeywordEntry{} : found->second;
}

}  // namespace varkelo

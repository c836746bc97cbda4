#pragma once

#include <string_view>

namespace varkelo {

// The control words the RTF reader acts on; every other word is Unknown.
enum class RtfKeyword {
    Unknown,
    Ansi,
    AnsiCodePage,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    FontTable,
    ColorTable,
    SkippedDestination,
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Paragraph,
    ParagraphDefaults,
    Plain,
    Tab,
    Line,
    Unicode,
    UnicodeSkip,
    Binary,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    RightToLeftParagraph,
    LeftToRightParagraph,
    RightToLeftCharacters,
    LeftToRightCharacters,
    FirstIndent,
    LeftIndent,
    RightIndent,
    TabStop,
    Color,
    FontSize,
    Language,
    Character,
};

struct RtfKeywordEntry {
    RtfKeyword keyword = RtfKeyword::Unknown;
    char16_t character = 0;  // for RtfKeyword::Character: the character the word stands for
};

RtfKeywordEntry rtfKeywordOf(std::string_view name);

}  // namespace varkelo

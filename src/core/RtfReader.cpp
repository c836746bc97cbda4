#include "core/RtfReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/CodePageDecoder.h"
#include "core/Utf.h"

namespace varkelo {
namespace {

// Word's own limits: 64 tab stops, lengths within 22 inches.
constexpr std::size_t kMaxTabStops = 64;
constexpr long long kMaxTwips = 31680;
// Font names as long as the platform's font face names can be.
constexpr std::size_t kMaxFontNameLength = 31;
constexpr long long kMaxHalfPoints = 3276;
constexpr long long kMaxUnicodeSkip = 255;
constexpr int kDefaultHalfPoints = 24;
// Control words longer than RTF allows are read whole but named by their start.
constexpr std::size_t kMaxKeywordLength = 32;

enum class Destination { Text, Skip, FontTable, ColorTable };

enum class Keyword {
    Unknown, Ansi, AnsiCodePage, Mac, Pc, Pca, DefaultFont, FontTable, ColorTable, SkippedDestination,
    Font, FontCharset, FontCodePage, Red, Green, Blue,
    Paragraph, ParagraphDefaults, Plain, Tab, Line, Unicode, UnicodeSkip, Binary,
    AlignLeft, AlignRight, AlignCenter, AlignJustify, RightToLeftParagraph, LeftToRightParagraph,
    RightToLeftCharacters, LeftToRightCharacters, FirstIndent, LeftIndent, RightIndent, TabStop,
    Color, FontSize, Language, Character,
};

struct KeywordEntry {
    Keyword keyword;
    char16_t character = 0;  // for Keyword::Character
};

// Destinations whose content is never text of the document.
constexpr std::array<std::string_view, 62> kSkippedDestinations{
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atnid", "author", "background", "bkmkend",
    "bkmkstart", "blipuid", "buptim", "colorschememapping", "comment", "company", "creatim", "datafield",
    "datastore", "defchp", "defpap", "do", "doccomm", "docvar", "falt", "fldinst", "filetbl", "fname",
    "fontemb", "fontfile", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep",
    "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info", "latentstyles",
    "listoverridetable", "listtable", "object", "objdata", "panose", "pict", "pn", "private", "revtbl",
    "rsidtbl", "shp", "stylesheet", "template", "themedata", "title", "wgrffmtfilter", "xe", "xmlnstbl",
};

const std::unordered_map<std::string_view, KeywordEntry>& keywordTable()
{
    static const auto table = [] {
        std::unordered_map<std::string_view, KeywordEntry> words{
            {"ansi", {Keyword::Ansi}}, {"ansicpg", {Keyword::AnsiCodePage}}, {"mac", {Keyword::Mac}},
            {"pc", {Keyword::Pc}}, {"pca", {Keyword::Pca}}, {"deff", {Keyword::DefaultFont}},
            {"fonttbl", {Keyword::FontTable}}, {"colortbl", {Keyword::ColorTable}},
            {"f", {Keyword::Font}}, {"fcharset", {Keyword::FontCharset}}, {"cpg", {Keyword::FontCodePage}},
            {"red", {Keyword::Red}}, {"green", {Keyword::Green}}, {"blue", {Keyword::Blue}},
            {"par", {Keyword::Paragraph}}, {"pard", {Keyword::ParagraphDefaults}}, {"plain", {Keyword::Plain}},
            {"tab", {Keyword::Tab}}, {"line", {Keyword::Line}}, {"u", {Keyword::Unicode}},
            {"uc", {Keyword::UnicodeSkip}}, {"bin", {Keyword::Binary}},
            {"ql", {Keyword::AlignLeft}}, {"qr", {Keyword::AlignRight}}, {"qc", {Keyword::AlignCenter}},
            {"qj", {Keyword::AlignJustify}}, {"qd", {Keyword::AlignJustify}},
            {"rtlpar", {Keyword::RightToLeftParagraph}}, {"ltrpar", {Keyword::LeftToRightParagraph}},
            {"rtlch", {Keyword::RightToLeftCharacters}}, {"ltrch", {Keyword::LeftToRightCharacters}},
            {"fi", {Keyword::FirstIndent}}, {"li", {Keyword::LeftIndent}}, {"ri", {Keyword::RightIndent}},
            {"tx", {Keyword::TabStop}}, {"cf", {Keyword::Color}}, {"fs", {Keyword::FontSize}},
            {"lang", {Keyword::Language}},
            {"emdash", {Keyword::Character, u'\u2014'}}, {"endash", {Keyword::Character, u'\u2013'}},
            {"emspace", {Keyword::Character, u'\u2003'}}, {"enspace", {Keyword::Character, u'\u2002'}},
            {"qmspace", {Keyword::Character, u'\u2005'}}, {"bullet", {Keyword::Character, u'\u2022'}},
            {"lquote", {Keyword::Character, u'\u2018'}}, {"rquote", {Keyword::Character, u'\u2019'}},
            {"ldblquote", {Keyword::Character, u'\u201C'}}, {"rdblquote", {Keyword::Character, u'\u201D'}},
            {"ltrmark", {Keyword::Character, u'\u200E'}}, {"rtlmark", {Keyword::Character, u'\u200F'}},
            {"zwj", {Keyword::Character, u'\u200D'}}, {"zwnj", {Keyword::Character, u'\u200C'}},
        };
        for (std::string_view name : kSkippedDestinations)
            words.emplace(name, KeywordEntry{Keyword::SkippedDestination});
        return words;
    }();
    return table;
}

KeywordEntry keywordOf(std::string_view name)
{
    const auto& table = keywordTable();
    const auto found = table.find(name);
    return found == table.end() ? KeywordEntry{Keyword::Unknown} : found->second;
}

long long clamp(long long value, long long low, long long high) { return std::clamp(value, low, high); }

// Tabs are text; other control characters, NUL among them, have no place in it.
bool isControlCharacter(char16_t c) { return (c < 0x20 && c != u'\t') || c == 0x7F; }

void removeControlCharacters(std::u16string& text)
{
    text.erase(std::remove_if(text.begin(), text.end(), isControlCharacter), text.end());
}

struct CharacterState {
    std::optional<int> font;  // nothing: the document's default font
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool rightToLeft = false;
    int language = 0;
};

struct ParagraphState {
    Alignment alignment = Alignment::Left;
    bool rightToLeft = false;
    int firstIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    std::vector<int> tabStops;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharacterState character;
    ParagraphState paragraph;
    int unicodeSkip = 1;
    bool opening = true;  // nothing read in the group yet: where \* may stand
};

struct FontEntry {
    std::u16string nameText;  // decoded so far
    std::string nameBytes;    // read but not yet decoded
    bool nameEnded = false;
    std::optional<int> charset;
    std::optional<int> codePage;
    std::optional<std::string> name;  // final, on first use
};

struct ControlWord {
    std::string_view name;
    long long parameter = 0;
    bool hasParameter = false;
};

class RtfParser {
public:
    RtfParser(std::string_view rtf, CodePageDecoder& decoder) : input_(rtf), decoder_(decoder)
    {
        groups_.emplace_back();
    }

    RichDocument parse()
    {
        while (pos_ < input_.size() && !finished_) {
            const char c = input_[pos_++];
            switch (c) {
            case '{': openGroup(); break;
            case '}': closeGroup(); break;
            case '\\': readControl(); break;
            case '\r':
            case '\n': break;
            default: readCharacter(static_cast<unsigned char>(c)); break;
            }
        }
        endDocument();
        return std::move(document_);
    }

private:
    GroupState& group() { return groups_.back(); }

    bool ignoring() const { return excessDepth_ > 0; }

    // A \uN's fallback characters are dropped one by one; any group brace ends them.
    bool skipFallback()
    {
        if (fallbackLeft_ == 0)
            return false;
        --fallbackLeft_;
        return true;
    }

    void openGroup()
    {
        flushBytes();
        fallbackLeft_ = 0;
        if (ignoring() || groups_.size() > kMaxRtfGroupDepth) {
            ++excessDepth_;
            return;
        }
        group().opening = false;
        GroupState inner = group();
        inner.opening = true;
        groups_.push_back(std::move(inner));
    }

    void closeGroup()
    {
        flushBytes();
        fallbackLeft_ = 0;
        if (ignoring()) {
            --excessDepth_;
            return;
        }
        if (groups_.size() == 1)
            return;  // an unmatched brace
        if (groups_.size() == 2) {
            // The document's own group: what follows it is not part of it.
            endDocument();
            finished_ = true;
            return;
        }
        groups_.pop_back();
    }

    void readCharacter(unsigned char c)
    {
        if (ignoring() || skipFallback())
            return;
        group().opening = false;
        addCharacter(c);
    }

    void addCharacter(unsigned char c)
    {
        switch (group().destination) {
        case Destination::Text:
            pendingBytes_.push_back(static_cast<char>(c));
            paragraphStarted_ = true;
            break;
        case Destination::FontTable: addFontNameByte(static_cast<char>(c)); break;
        case Destination::ColorTable:
            if (c == ';')
                endColor();
            break;
        case Destination::Skip: break;
        }
    }

    void readControl()
    {
        if (pos_ >= input_.size())
            return;
        const char c = input_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            readSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < input_.size() && isLetter(input_[pos_]))
            ++pos_;
        ControlWord word;
        word.name = input_.substr(start, std::min(pos_ - start, kMaxKeywordLength));
        const bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1]);
        if (negative)
            ++pos_;
        while (pos_ < input_.size() && isDigit(input_[pos_])) {
            word.hasParameter = true;
            // Saturates: hostile numbers of any length read in linear time.
            word.parameter = std::min(word.parameter * 10 + (input_[pos_] - '0'), static_cast<long long>(INT_MAX));
            ++pos_;
        }
        if (negative)
            word.parameter = -word.parameter;
        if (pos_ < input_.size() && input_[pos_] == ' ')
            ++pos_;
        readWord(word);
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    static int hexValue(char c)
    {
        if (isDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    void readSymbol(char symbol)
    {
        if (symbol == '\'') {
            readHexByte();
            return;
        }
        if (symbol == '\\' || symbol == '{' || symbol == '}') {
            readCharacter(static_cast<unsigned char>(symbol));
            return;
        }
        flushBytes();
        if (ignoring() || skipFallback())
            return;
        const bool opening = group().opening;
        group().opening = false;
        if (symbol == '*') {
            // Only at a group's start, and never for the document's own group.
            if (opening && groups_.size() > 2)
                group().destination = Destination::Skip;
            return;
        }
        if (group().destination != Destination::Text)
            return;
        switch (symbol) {
        case '~': appendText(u"\u00A0"); break;
        case '_': appendText(u"\u2011"); break;
        case '-': appendText(u"\u00AD"); break;
        case '\r':
        case '\n': endParagraph(); break;
        default: break;
        }
    }

    void readHexByte()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < input_.size() && hexValue(input_[pos_]) >= 0) {
            value = value * 16 + hexValue(input_[pos_]);
            ++pos_;
            ++digits;
        }
        if (ignoring() || skipFallback())
            return;
        group().opening = false;
        if (digits < 2)
            return;
        switch (group().destination) {
        case Destination::Text:
            pendingBytes_.push_back(static_cast<char>(value));
            paragraphStarted_ = true;
            break;
        case Destination::FontTable: addFontNameByte(static_cast<char>(value)); break;
        case Destination::ColorTable:
        case Destination::Skip: break;
        }
    }

    void readWord(const ControlWord& word)
    {
        const KeywordEntry entry = keywordOf(word.name);
        if (entry.keyword == Keyword::Binary) {
            // Binary data may hold any byte, braces included: step over it whatever the state.
            const long long length = word.hasParameter ? std::max(word.parameter, 0LL) : 0;
            pos_ += static_cast<std::size_t>(std::min<unsigned long long>(length, input_.size() - pos_));
        }
        flushBytes();
        if (ignoring() || skipFallback())
            return;
        GroupState& state = group();
        state.opening = false;
        if (state.destination == Destination::Skip)
            return;
        // A destination word turns its group into that destination; the
        // document's own group never turns.
        const bool nestedGroup = groups_.size() > 2;
        switch (entry.keyword) {
        case Keyword::FontTable:
            if (nestedGroup)
                state.destination = Destination::FontTable;
            return;
        case Keyword::ColorTable:
            if (nestedGroup)
                state.destination = Destination::ColorTable;
            return;
        case Keyword::SkippedDestination:
            if (nestedGroup)
                state.destination = Destination::Skip;
            return;
        default: break;
        }
        switch (state.destination) {
        case Destination::FontTable: readFontTableWord(entry.keyword, word); break;
        case Destination::ColorTable: readColorTableWord(entry.keyword, word); break;
        case Destination::Text: readTextWord(entry, word); break;
        case Destination::Skip: break;
        }
    }

    void readFontTableWord(Keyword keyword, const ControlWord& word)
    {
        switch (keyword) {
        case Keyword::Font:
            currentFont_ = static_cast<int>(word.parameter);
            fonts_[*currentFont_];
            break;
        case Keyword::FontCharset:
            if (currentFont_)
                fonts_[*currentFont_].charset = static_cast<int>(word.parameter);
            break;
        case Keyword::FontCodePage:
            if (currentFont_)
                fonts_[*currentFont_].codePage = static_cast<int>(word.parameter);
            break;
        case Keyword::Unicode:
            if (currentFont_ && word.hasParameter)
                addFontNameCharacter(word.parameter);
            fallbackLeft_ = group().unicodeSkip;
            break;
        case Keyword::UnicodeSkip:
            group().unicodeSkip = static_cast<int>(clamp(word.hasParameter ? word.parameter : 1, 0, kMaxUnicodeSkip));
            break;
        default: break;
        }
    }

    void readColorTableWord(Keyword keyword, const ControlWord& word)
    {
        const auto component = static_cast<std::uint8_t>(clamp(word.parameter, 0, 255));
        switch (keyword) {
        case Keyword::Red: pendingColor_.red = component; break;
        case Keyword::Green: pendingColor_.green = component; break;
        case Keyword::Blue: pendingColor_.blue = component; break;
        default: return;
        }
        pendingColorSet_ = true;
    }

    void readTextWord(const KeywordEntry& entry, const ControlWord& word)
    {
        GroupState& state = group();
        CharacterState& character = state.character;
        ParagraphState& paragraph = state.paragraph;
        const long long value = word.parameter;
        switch (entry.keyword) {
        case Keyword::Ansi: documentCodePage_ = CodePageDecoder::kWestern; break;
        case Keyword::Mac: documentCodePage_ = 10000; break;
        case Keyword::Pc: documentCodePage_ = 437; break;
        case Keyword::Pca: documentCodePage_ = 850; break;
        case Keyword::AnsiCodePage:
            if (CodePageDecoder::isSupported(static_cast<int>(value)))
                documentCodePage_ = static_cast<int>(value);
            break;
        case Keyword::DefaultFont: defaultFont_ = static_cast<int>(value); break;
        case Keyword::Paragraph: endParagraph(); break;
        case Keyword::ParagraphDefaults:
            paragraph = ParagraphState();
            paragraphStarted_ = true;
            break;
        case Keyword::Plain: character = CharacterState(); break;
        case Keyword::Tab: appendText(u"\t"); break;
        case Keyword::Line: appendText(u"\u2028"); break;
        case Keyword::Character: appendText(std::u16string(1, entry.character)); break;
        case Keyword::Unicode:
            if (word.hasParameter)
                appendText(unicodeText(value));
            fallbackLeft_ = state.unicodeSkip;
            break;
        case Keyword::UnicodeSkip:
            state.unicodeSkip = static_cast<int>(clamp(word.hasParameter ? value : 1, 0, kMaxUnicodeSkip));
            break;
        case Keyword::AlignLeft: paragraph.alignment = Alignment::Left; break;
        case Keyword::AlignRight: paragraph.alignment = Alignment::Right; break;
        case Keyword::AlignCenter: paragraph.alignment = Alignment::Center; break;
        case Keyword::AlignJustify: paragraph.alignment = Alignment::Justify; break;
        case Keyword::RightToLeftParagraph: paragraph.rightToLeft = true; break;
        case Keyword::LeftToRightParagraph: paragraph.rightToLeft = false; break;
        case Keyword::RightToLeftCharacters: character.rightToLeft = true; break;
        case Keyword::LeftToRightCharacters: character.rightToLeft = false; break;
        case Keyword::FirstIndent: paragraph.firstIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips)); break;
        case Keyword::LeftIndent: paragraph.leftIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips)); break;
        case Keyword::RightIndent: paragraph.rightIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips)); break;
        case Keyword::TabStop: addTabStop(paragraph.tabStops, static_cast<int>(clamp(value, 0, kMaxTwips))); break;
        case Keyword::Color: character.color = static_cast<int>(std::max(value, 0LL)); break;
        case Keyword::Font: character.font = static_cast<int>(value); break;
        case Keyword::FontSize:
            character.halfPoints = word.hasParameter ? static_cast<int>(clamp(value, 2, kMaxHalfPoints)) : kDefaultHalfPoints;
            break;
        case Keyword::Language: character.language = static_cast<int>(clamp(value, 0, 0xFFFF)); break;
        default: break;
        }
    }

    static void addTabStop(std::vector<int>& stops, int position)
    {
        const auto place = std::lower_bound(stops.begin(), stops.end(), position);
        if ((place != stops.end() && *place == position) || stops.size() >= kMaxTabStops)
            return;
        stops.insert(place, position);
    }

    // \uN counts in signed 16 bits; writers past U+FFFF give the code point
    // itself. Control characters have no place in the text and give nothing.
    static std::u16string unicodeText(long long value)
    {
        if (value < 0)
            value += 0x10000;
        if (value < 0 || value > 0x10FFFF)
            return u"\uFFFD";
        if (value >= 0x10000) {
            value -= 0x10000;
            return {static_cast<char16_t>(0xD800 + (value >> 10)), static_cast<char16_t>(0xDC00 + (value & 0x3FF))};
        }
        if (isControlCharacter(static_cast<char16_t>(value)))
            return {};
        return std::u16string(1, static_cast<char16_t>(value));
    }

    void addFontNameByte(char byte)
    {
        if (!currentFont_)
            return;
        FontEntry& font = fonts_[*currentFont_];
        if (font.nameEnded)
            return;
        if (byte == ';') {
            font.nameEnded = true;
        } else if (font.nameText.size() + font.nameBytes.size() < 4 * kMaxFontNameLength) {
            font.nameBytes.push_back(byte);
        }
    }

    void addFontNameCharacter(long long value)
    {
        FontEntry& font = fonts_[*currentFont_];
        if (font.nameEnded || font.nameText.size() + font.nameBytes.size() >= 4 * kMaxFontNameLength)
            return;
        decodeFontNameBytes(font);
        font.nameText += unicodeText(value);
    }

    void decodeFontNameBytes(FontEntry& font)
    {
        decoder_.decode(codePageOfFont(font), font.nameBytes, font.nameText);
        font.nameBytes.clear();
        removeControlCharacters(font.nameText);
    }

    void endColor()
    {
        colors_.push_back(pendingColorSet_ ? std::optional<Rgb>(pendingColor_) : std::nullopt);
        pendingColor_ = Rgb();
        pendingColorSet_ = false;
    }

    int codePageOfFont(const FontEntry& font) const
    {
        if (font.codePage && CodePageDecoder::isSupported(*font.codePage))
            return *font.codePage;
        if (font.charset)
            return CodePageDecoder::codePageOfCharset(*font.charset, documentCodePage_);
        return documentCodePage_;
    }

    FontEntry* currentTextFont()
    {
        const std::optional<int> index = group().character.font ? group().character.font : defaultFont_;
        if (!index)
            return nullptr;
        const auto found = fonts_.find(*index);
        return found == fonts_.end() ? nullptr : &found->second;
    }

    const std::string& nameOf(FontEntry& font)
    {
        if (!font.name) {
            decodeFontNameBytes(font);
            std::u16string name = std::move(font.nameText);
            const auto first = name.find_first_not_of(u' ');
            name.erase(0, std::min(first, name.size()));
            name.resize(std::min(name.size(), kMaxFontNameLength));
            name.erase(name.find_last_not_of(u' ') + 1);
            font.name = utf16ToUtf8(name);
        }
        return *font.name;
    }

    void flushBytes()
    {
        if (pendingBytes_.empty())
            return;
        const FontEntry* font = currentTextFont();
        std::u16string text;
        decoder_.decode(font ? codePageOfFont(*font) : documentCodePage_, pendingBytes_, text);
        pendingBytes_.clear();
        removeControlCharacters(text);
        appendText(text);
    }

    TextRun currentRun()
    {
        const CharacterState& character = group().character;
        TextRun run;
        if (FontEntry* font = currentTextFont())
            run.font = nameOf(*font);
        run.halfPoints = character.halfPoints;
        if (static_cast<std::size_t>(character.color) < colors_.size())
            run.color = colors_[static_cast<std::size_t>(character.color)];
        run.rightToLeft = character.rightToLeft;
        run.language = character.language;
        return run;
    }

    void appendText(std::u16string_view text)
    {
        paragraphStarted_ = true;
        if (text.empty())
            return;
        TextRun run = currentRun();
        if (!runs_.empty() && sameAttributes(runs_.back(), run)) {
            runs_.back().text += text;
            return;
        }
        run.text = text;
        runs_.push_back(std::move(run));
    }

    static bool sameAttributes(const TextRun& a, const TextRun& b)
    {
        return a.font == b.font && a.halfPoints == b.halfPoints && a.color == b.color &&
               a.rightToLeft == b.rightToLeft && a.language == b.language;
    }

    void endParagraph()
    {
        flushBytes();
        const ParagraphState& state = group().paragraph;
        Paragraph paragraph;
        paragraph.alignment = state.alignment;
        paragraph.rightToLeft = state.rightToLeft;
        paragraph.firstIndent = state.firstIndent;
        paragraph.leftIndent = state.leftIndent;
        paragraph.rightIndent = state.rightIndent;
        paragraph.tabStops = state.tabStops;
        // An empty line keeps the character format of its paragraph mark, which sets its height.
        if (runs_.empty())
            runs_.push_back(currentRun());
        paragraph.runs = std::move(runs_);
        runs_.clear();
        document_.paragraphs.push_back(std::move(paragraph));
        paragraphStarted_ = false;
    }

    // A final \par closes the last paragraph, as a rich edit's whole-document
    // load has it; only text or a new \pard after it makes one more.
    void endDocument()
    {
        if (finished_)
            return;
        flushBytes();
        if (paragraphStarted_)
            endParagraph();
        finished_ = true;
    }

    std::string_view input_;
    CodePageDecoder& decoder_;
    std::size_t pos_ = 0;
    bool finished_ = false;
    std::vector<GroupState> groups_;
    std::size_t excessDepth_ = 0;
    int fallbackLeft_ = 0;

    int documentCodePage_ = CodePageDecoder::kWestern;
    std::optional<int> defaultFont_;
    std::map<int, FontEntry> fonts_;
    std::optional<int> currentFont_;
    std::vector<std::optional<Rgb>> colors_;
    Rgb pendingColor_;
    bool pendingColorSet_ = false;

    std::string pendingBytes_;
    std::vector<TextRun> runs_;
    bool paragraphStarted_ = false;
    RichDocument document_;
};

}  // namespace

RichDocument readRtf(std::string_view rtf)
{
    // Opening a converter costs more than reading a short document: keep them for the thread's life.
    thread_local CodePageDecoder decoder;
    return RtfParser(rtf, decoder).parse();
}

}  // namespace varkelo

#include "core/RtfReader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/CodePageDecoder.h"
#include "core/RtfLexer.h"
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

enum class Destination { Text, Skip, FontTable, ColorTable };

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

class RtfParser {
public:
    RtfParser(std::string_view rtf, CodePageDecoder& decoder) : input_(rtf), decoder_(decoder)
    {
        groups_.emplace_back();
    }

    RichDocument parse()
    {
        RtfLexer lexer(input_);
        RtfToken token;
        while (!finished_ && lexer.next(token)) {
            switch (token.kind) {
            case RtfToken::Kind::OpenGroup: openGroup(); break;
            case RtfToken::Kind::CloseGroup: closeGroup(); break;
            case RtfToken::Kind::Character: readCharacter(static_cast<unsigned char>(token.byte)); break;
            case RtfToken::Kind::ControlSymbol: readSymbol(token.byte); break;
            case RtfToken::Kind::ControlWord: readWord(token); break;
            case RtfToken::Kind::HexByte: readHexByte(token.byte, true); break;
            case RtfToken::Kind::IncompleteHexByte: readHexByte(token.byte, false); break;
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

    void readSymbol(char symbol)
    {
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

    // An incomplete \' still counts as a fallback character.
    void readHexByte(char value, bool complete)
    {
        if (ignoring() || skipFallback())
            return;
        group().opening = false;
        if (!complete)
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

    void readWord(const RtfToken& word)
    {
        const RtfKeywordEntry& entry = word.keyword;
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
        case RtfKeyword::FontTable:
            if (nestedGroup)
                state.destination = Destination::FontTable;
            return;
        case RtfKeyword::ColorTable:
            if (nestedGroup)
                state.destination = Destination::ColorTable;
            return;
        case RtfKeyword::SkippedDestination:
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

    void readFontTableWord(RtfKeyword keyword, const RtfToken& word)
    {
        switch (keyword) {
        case RtfKeyword::Font:
            currentFont_ = static_cast<int>(word.parameter);
            fonts_[*currentFont_];
            break;
        case RtfKeyword::FontCharset:
            if (currentFont_)
                fonts_[*currentFont_].charset = static_cast<int>(word.parameter);
            break;
        case RtfKeyword::FontCodePage:
            if (currentFont_)
                fonts_[*currentFont_].codePage = static_cast<int>(word.parameter);
            break;
        case RtfKeyword::Unicode:
            if (currentFont_ && word.hasParameter)
                addFontNameCharacter(word.parameter);
            fallbackLeft_ = group().unicodeSkip;
            break;
        case RtfKeyword::UnicodeSkip:
            group().unicodeSkip = static_cast<int>(clamp(word.hasParameter ? word.parameter : 1, 0, kMaxUnicodeSkip));
            break;
        default: break;
        }
    }

    void readColorTableWord(RtfKeyword keyword, const RtfToken& word)
    {
        const auto component = static_cast<std::uint8_t>(clamp(word.parameter, 0, 255));
        switch (keyword) {
        case RtfKeyword::Red: pendingColor_.red = component; break;
        case RtfKeyword::Green: pendingColor_.green = component; break;
        case RtfKeyword::Blue: pendingColor_.blue = component; break;
        default: return;
        }
        pendingColorSet_ = true;
    }

    void readTextWord(const RtfKeywordEntry& entry, const RtfToken& word)
    {
        GroupState& state = group();
        CharacterState& character = state.character;
        ParagraphState& paragraph = state.paragraph;
        const long long value = word.parameter;
        switch (entry.keyword) {
        case RtfKeyword::Ansi: documentCodePage_ = CodePageDecoder::kWestern; break;
        case RtfKeyword::Mac: documentCodePage_ = 10000; break;
        case RtfKeyword::Pc: documentCodePage_ = 437; break;
        case RtfKeyword::Pca: documentCodePage_ = 850; break;
        case RtfKeyword::AnsiCodePage:
            if (CodePageDecoder::isSupported(static_cast<int>(value)))
                documentCodePage_ = static_cast<int>(value);
            break;
        case RtfKeyword::DefaultFont: defaultFont_ = static_cast<int>(value); break;
        case RtfKeyword::Paragraph: endParagraph(); break;
        case RtfKeyword::ParagraphDefaults:
            paragraph = ParagraphState();
            paragraphStarted_ = true;
            break;
        case RtfKeyword::Plain: character = CharacterState(); break;
        case RtfKeyword::Tab: appendText(u"\t"); break;
        case RtfKeyword::Line: appendText(u"\u2028"); break;
        case RtfKeyword::Character: appendText(std::u16string(1, entry.character)); break;
        case RtfKeyword::Unicode:
            if (word.hasParameter)
                appendText(unicodeText(value));
            fallbackLeft_ = state.unicodeSkip;
            break;
        case RtfKeyword::UnicodeSkip:
            state.unicodeSkip = static_cast<int>(clamp(word.hasParameter ? value : 1, 0, kMaxUnicodeSkip));
            break;
        case RtfKeyword::AlignLeft: paragraph.alignment = Alignment::Left; break;
        case RtfKeyword::AlignRight: paragraph.alignment = Alignment::Right; break;
        case RtfKeyword::AlignCenter: paragraph.alignment = Alignment::Center; break;
        case RtfKeyword::AlignJustify: paragraph.alignment = Alignment::Justify; break;
        case RtfKeyword::RightToLeftParagraph: paragraph.rightToLeft = true; break;
        case RtfKeyword::LeftToRightParagraph: paragraph.rightToLeft = false; break;
        case RtfKeyword::RightToLeftCharacters: character.rightToLeft = true; break;
        case RtfKeyword::LeftToRightCharacters: character.rightToLeft = false; break;
        case RtfKeyword::FirstIndent: paragraph.firstIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips)); break;
        case RtfKeyword::LeftIndent: paragraph.leftIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips)); break;
        case RtfKeyword::RightIndent: paragraph.rightIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips)); break;
        case RtfKeyword::TabStop: addTabStop(paragraph.tabStops, static_cast<int>(clamp(value, 0, kMaxTwips))); break;
        case RtfKeyword::Color: character.color = static_cast<int>(std::max(value, 0LL)); break;
        case RtfKeyword::Font: character.font = static_cast<int>(value); break;
        case RtfKeyword::FontSize:
            character.halfPoints = word.hasParameter ? static_cast<int>(clamp(value, 2, kMaxHalfPoints)) : kDefaultHalfPoints;
            break;
        case RtfKeyword::Language: character.language = static_cast<int>(clamp(value, 0, 0xFFFF)); break;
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

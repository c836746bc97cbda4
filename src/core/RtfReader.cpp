#include "core/RtfReader.h"

#include <algorithm>
#include <optional>

#include "core/CodePageDecoder.h"
#include "core/RtfColorTable.h"
#include "core/RtfDocumentBuilder.h"
#include "core/RtfFontTable.h"
#include "core/RtfLexer.h"
#include "core/Utf.h"

namespace varkelo {
namespace {

// Word's own limits: 64 tab stops, lengths within 22 inches.
constexpr std::size_t kMaxTabStops = 64;
constexpr long long kMaxTwips = 31680;
constexpr long long kMaxHalfPoints = 3276;
constexpr long long kMaxUnicodeSkip = 255;
constexpr int kDefaultHalfPoints = 24;

enum class Destination { Text, Skip, FontTable, ColorTable };

long long clamp(long long value, long long low, long long high) { return std::clamp(value, low, high); }

struct CharacterState {
    std::optional<int> font;  // nothing: the document's default font
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool rightToLeft = false;
    int language = 0;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharacterState character;
    Paragraph paragraph;  // its format; the runs are the builder's
    int unicodeSkip = 1;
    bool opening = true;  // nothing read in the group yet: where \* may stand
};

class RtfParser {
public:
    RtfParser(std::string_view rtf, CodePageDecoder& decoder) : input_(rtf), decoder_(decoder), fonts_(decoder)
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
        return builder_.take();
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
            builder_.startParagraph();
            break;
        case Destination::FontTable: fonts_.addNameByte(static_cast<char>(c)); break;
        case Destination::ColorTable:
            if (c == ';')
                colors_.endEntry();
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
            builder_.startParagraph();
            break;
        case Destination::FontTable: fonts_.addNameByte(static_cast<char>(value)); break;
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
        case Destination::ColorTable: colors_.readWord(entry.keyword, word.parameter); break;
        case Destination::Text: readTextWord(entry, word); break;
        case Destination::Skip: break;
        }
    }

    void readFontTableWord(RtfKeyword keyword, const RtfToken& word)
    {
        switch (keyword) {
        case RtfKeyword::Font: fonts_.startFont(static_cast<int>(word.parameter)); break;
        case RtfKeyword::FontCharset: fonts_.setCharset(static_cast<int>(word.parameter)); break;
        case RtfKeyword::FontCodePage: fonts_.setCodePage(static_cast<int>(word.parameter)); break;
        case RtfKeyword::Unicode:
            if (word.hasParameter)
                fonts_.addNameText(decodeUnicodeEscape(word.parameter));
            fallbackLeft_ = group().unicodeSkip;
            break;
        case RtfKeyword::UnicodeSkip:
            group().unicodeSkip = static_cast<int>(clamp(word.hasParameter ? word.parameter : 1, 0, kMaxUnicodeSkip));
            break;
        default: break;
        }
    }

    void readTextWord(const RtfKeywordEntry& entry, const RtfToken& word)
    {
        GroupState& state = group();
        CharacterState& character = state.character;
        Paragraph& paragraph = state.paragraph;
        const long long value = word.parameter;
        switch (entry.keyword) {
        case RtfKeyword::Ansi: fonts_.setDocumentCodePage(CodePageDecoder::kWestern); break;
        case RtfKeyword::Mac: fonts_.setDocumentCodePage(10000); break;
        case RtfKeyword::Pc: fonts_.setDocumentCodePage(437); break;
        case RtfKeyword::Pca: fonts_.setDocumentCodePage(850); break;
        case RtfKeyword::AnsiCodePage:
            if (CodePageDecoder::isSupported(static_cast<int>(value)))
                fonts_.setDocumentCodePage(static_cast<int>(value));
            break;
        case RtfKeyword::DefaultFont: fonts_.setDefaultFont(static_cast<int>(value)); break;
        case RtfKeyword::Paragraph: endParagraph(); break;
        case RtfKeyword::ParagraphDefaults:
            paragraph = Paragraph();
            builder_.startParagraph();
            break;
        case RtfKeyword::Plain: character = CharacterState(); break;
        case RtfKeyword::Tab: appendText(u"\t"); break;
        case RtfKeyword::Line: appendText(u"\u2028"); break;
        case RtfKeyword::Character: appendText(std::u16string(1, entry.character)); break;
        case RtfKeyword::Unicode:
            if (word.hasParameter)
                appendText(decodeUnicodeEscape(value));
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
        case RtfKeyword::FirstIndent:
            paragraph.firstIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips));
            break;
        case RtfKeyword::LeftIndent:
            paragraph.leftIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips));
            break;
        case RtfKeyword::RightIndent:
            paragraph.rightIndent = static_cast<int>(clamp(value, -kMaxTwips, kMaxTwips));
            break;
        case RtfKeyword::TabStop: addTabStop(paragraph.tabStops, static_cast<int>(clamp(value, 0, kMaxTwips))); break;
        case RtfKeyword::Color: character.color = static_cast<int>(std::max(value, 0LL)); break;
        case RtfKeyword::Font: character.font = static_cast<int>(value); break;
        case RtfKeyword::FontSize:
            character.halfPoints =
                word.hasParameter ? static_cast<int>(clamp(value, 2, kMaxHalfPoints)) : kDefaultHalfPoints;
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

    void flushBytes()
    {
        if (pendingBytes_.empty())
            return;
        std::u16string text;
        decoder_.decode(fonts_.codePageOf(group().character.font), pendingBytes_, text);
        pendingBytes_.clear();
        removeControlCharacters(text);
        appendText(text);
    }

    TextRun currentRun()
    {
        const CharacterState& character = group().character;
        TextRun run;
        run.font = fonts_.nameOf(character.font);
        run.halfPoints = character.halfPoints;
        run.color = colors_.colorAt(character.color);
        run.rightToLeft = character.rightToLeft;
        run.language = character.language;
        return run;
    }

    // Only text asks for the run's attributes: a font's name is fixed when first asked for.
    void appendText(std::u16string_view text)
    {
        if (text.empty())
            builder_.startParagraph();
        else
            builder_.appendText(text, currentRun());
    }

    void endParagraph()
    {
        flushBytes();
        if (!builder_.paragraphHasText())
            builder_.appendMark(currentRun());
        builder_.endParagraph(group().paragraph);
    }

    // A final \par closes the last paragraph, as a rich edit's whole-document
    // load has it; only text or a new \pard after it makes one more.
    void endDocument()
    {
        if (finished_)
            return;
        flushBytes();
        if (builder_.paragraphStarted())
            endParagraph();
        finished_ = true;
    }

    std::string_view input_;
    CodePageDecoder& decoder_;
    bool finished_ = false;
    std::vector<GroupState> groups_;
    std::size_t excessDepth_ = 0;
    int fallbackLeft_ = 0;

    RtfFontTable fonts_;
    RtfColorTable colors_;
    std::string pendingBytes_;  // text bytes, decoded in their font's code page when text or a group ends
    RtfDocumentBuilder builder_;
};

}  // namespace

RichDocument readRtf(std::string_view rtf)
{
    // Opening a converter costs more than reading a short document: keep them for the thread's life.
    thread_local CodePageDecoder decoder;
    return RtfParser(rtf, decoder).parse();
}

}  // namespace varkelo

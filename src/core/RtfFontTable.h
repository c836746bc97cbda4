#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/CodePageDecoder.h"

namespace varkelo {

// The fonts of an RTF document as its \fonttbl gives them, and what text
// takes from them: the code page its bytes are in, and a font name. Names
// are read byte by byte, in the code page of their own entry, and are cut
// to the length the platform's font face names can have.
class RtfFontTable {
public:
    explicit RtfFontTable(CodePageDecoder& decoder) : decoder_(decoder) {}

    // The document's code page (\ansi, \ansicpg, ...), which fonts without one of their own take.
    void setDocumentCodePage(int codePage) { documentCodePage_ = codePage; }
    int documentCodePage() const { return documentCodePage_; }
    // \deffN: the font of text that names none.
    void setDefaultFont(int number) { defaultFont_ = number; }

    // Reading the table: \fN starts an entry, or goes back to one, and the
    // words and name that follow fill it; a ';' ends the name.
    void startFont(int number);
    void setCharset(int charset);
    void setCodePage(int codePage);
    void addNameByte(char byte);
    void addNameText(std::u16string_view text);

    // For text in font `number`, or in the default font when it names none:
    // the code page of its bytes, and the name of its font, empty for a font
    // the table lacks. A name is fixed when it is first asked for.
    int codePageOf(std::optional<int> number) const;
    std::string nameOf(std::optional<int> number);

private:
    struct Entry {
        std::u16string nameText;  // decoded so far
        std::string nameBytes;    // read but not yet decoded
        bool nameEnded = false;
        std::optional<int> charset;
        std::optional<int> codePage;
        std::optional<std::string> name;  // final, on first use
    };

    const Entry* find(std::optional<int> number) const;
    Entry* find(std::optional<int> number);
    Entry* current();
    bool nameFull(const Entry& entry) const;
    int codePageOf(const Entry& entry) const;
    void decodeNameBytes(Entry& entry);

    CodePageDecoder& decoder_;
    int documentCodePage_ = CodePageDecoder::kWestern;
    std::optional<int> defaultFont_;
    std::map<int, Entry> fonts_;
    std::optional<int> currentFont_;
};

}  // namespace varkelo

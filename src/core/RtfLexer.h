#pragma once

#include <cstddef>
#include <string_view>

#include "core/RtfKeywords.h"

namespace varkelo {

struct RtfToken {
    enum class Kind {
        OpenGroup,
        CloseGroup,
        Character,      // a byte of text, or an escaped \\, \{ or \}
        ControlSymbol,  // a backslash and one other non-letter
        ControlWord,
        HexByte,            // \'hh
        IncompleteHexByte,  // \' without its two hexadecimal digits
    };

    Kind kind = Kind::Character;
    char byte = 0;  // Character, ControlSymbol and HexByte
    // ControlWord: its name (cut at the longest RTF allows), known meaning and parameter.
    std::string_view name;
    RtfKeywordEntry keyword;
    long long parameter = 0;
    bool hasParameter = false;
};

// Cuts RTF into tokens in one pass. Line ends are not text and give no token;
// the data of a \binN word is stepped over, since it may hold any byte.
class RtfLexer {
public:
    explicit RtfLexer(std::string_view rtf) : input_(rtf) {}

    // False at the end of the input.
    bool next(RtfToken& token);

private:
    bool readControl(RtfToken& token);
    void readControlWord(RtfToken& token);
    void readHexByte(RtfToken& token);

    std::string_view input_;
    std::size_t pos_ = 0;
};

}  // namespace varkelo

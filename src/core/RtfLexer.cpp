#include "core/RtfLexer.h"

#include <algorithm>
#include <climits>

namespace varkelo {
namespace {

// Control words longer than RTF allows are read whole but named by their start.
constexpr std::size_t kMaxKeywordLength = 32;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool RtfLexer::next(RtfToken& token)
{
    while (pos_ < input_.size()) {
        const char c = input_[pos_++];
        switch (c) {
        case '{': token.kind = RtfToken::Kind::OpenGroup; return true;
        case '}': token.kind = RtfToken::Kind::CloseGroup; return true;
        case '\\': return readControl(token);
        case '\r':
        case '\n': break;
        default:
            token.kind = RtfToken::Kind::Character;
            token.byte = c;
            return true;
        }
    }
    return false;
}

bool RtfLexer::readControl(RtfToken& token)
{
    if (pos_ >= input_.size())
        return false;
    const char c = input_[pos_];
    if (isLetter(c)) {
        readControlWord(token);
        return true;
    }
    ++pos_;
    if (c == '\'') {
        readHexByte(token);
    } else {
        token.kind = c == '\\' || c == '{' || c == '}' ? RtfToken::Kind::Character : RtfToken::Kind::ControlSymbol;
        token.byte = c;
    }
    return true;
}

void RtfLexer::readControlWord(RtfToken& token)
{
    token.kind = RtfToken::Kind::ControlWord;
    const std::size_t start = pos_;
    while (pos_ < input_.size() && isLetter(input_[pos_]))
        ++pos_;
    token.name = input_.substr(start, std::min(pos_ - start, kMaxKeywordLength));
    token.keyword = rtfKeywordOf(token.name);
    token.parameter = 0;
    token.hasParameter = false;
    const bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1]);
    if (negative)
        ++pos_;
    while (pos_ < input_.size() && isDigit(input_[pos_])) {
        token.hasParameter = true;
        // Saturates: hostile numbers of any length read in linear time.
        token.parameter = std::min(token.parameter * 10 + (input_[pos_] - '0'), static_cast<long long>(INT_MAX));
        ++pos_;
    }
    if (negative)
        token.parameter = -token.parameter;
    if (pos_ < input_.size() && input_[pos_] == ' ')
        ++pos_;
    if (token.keyword.keyword == RtfKeyword::Binary) {
        // Binary data may hold any byte, braces included.
        const long long length = token.hasParameter ? std::max(token.parameter, 0LL) : 0;
        pos_ += static_cast<std::size_t>(std::min<unsigned long long>(length, input_.size() - pos_));
    }
}

void RtfLexer::readHexByte(RtfToken& token)
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && pos_ < input_.size() && hexValue(input_[pos_]) >= 0) {
        value = value * 16 + hexValue(input_[pos_]);
        ++pos_;
        ++digits;
    }
    token.kind = digits == 2 ? RtfToken::Kind::HexByte : RtfToken::Kind::IncompleteHexByte;
    token.byte = static_cast<char>(value);
}

}  // namespace varkelo

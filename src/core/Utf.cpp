#include "core/Utf.h"

#include <algorithm>

namespace varkelo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Reads one code point at `pos`; returns its length, or 0 with `reason` set.
std::size_t readCodePoint(std::string_view bytes, std::size_t pos, char32_t& cp, const char*& reason)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        reason = (lead >= 0x80 && lead <= 0xBF) ? "unexpected continuation byte" : "invalid lead byte";
        return 0;
    }
    if (pos + length > bytes.size()) {
        reason = "truncated multi-byte sequence";
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80) {
            reason = "truncated multi-byte sequence";
            return 0;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum) {
        reason = "overlong encoding";
        return 0;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
        reason = "encoded surrogate";
        return 0;
    }
    if (cp > 0x10FFFF) {
        reason = "code point beyond U+10FFFF";
        return 0;
    }
    return length;
}

// Decodes `bytes`; a bad sequence either ends the decoding (strict, with
// the fault filled in) or becomes U+FFFD for its first byte (lenient).
std::optional<std::u16string> decode(std::string_view bytes, bool lenient, Utf8Fault* fault)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t cp = 0;
        const char* reason = nullptr;
        const std::size_t length = readCodePoint(bytes, pos, cp, reason);
        if (length == 0 && !lenient) {
            if (fault)
                *fault = {pos, reason};
            return std::nullopt;
        }
        appendUtf16(out, length == 0 ? kReplacement : cp);
        pos += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace

std::optional<std::u16string> decodeUtf8(std::string_view bytes, Utf8Fault* fault)
{
    return decode(bytes, false, fault);
}

std::u16string utf8ToUtf16(std::string_view bytes) { return *decode(bytes, true, nullptr); }

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

bool isControlCharacter(char16_t unit) { return (unit < 0x20 && unit != u'\t') || unit == 0x7F; }

void removeControlCharacters(std::u16string& text)
{
    text.erase(std::remove_if(text.begin(), text.end(), isControlCharacter), text.end());
}

std::u16string decodeUnicodeEscape(long long value)
{
    if (value < 0)
        value += 0x10000;
    if (value < 0 || value > 0x10FFFF)
        return std::u16string(1, static_cast<char16_t>(kReplacement));
    if (value < 0x10000 && isControlCharacter(static_cast<char16_t>(value)))
        return {};
    std::u16string text;
    appendUtf16(text, static_cast<char32_t>(value));
    return text;
}

}  // namespace varkelo

#include "pack/EntryText.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

namespace varkelo::pack {
namespace {

bool isUnusable(UChar32 c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF;
}

// The length of the decimal digit at `at` (Latin, Arabic-Indic or Extended
// Arabic-Indic) in bytes; 0 when there is none.
std::size_t digitLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U; };
    if (byte(at) >= '0' && byte(at) <= '9')
        return 1;
    if ((byte(at) == 0xD9 && byte(at + 1) >= 0xA0 && byte(at + 1) <= 0xA9) ||
        (byte(at) == 0xDB && byte(at + 1) >= 0xB0 && byte(at + 1) <= 0xB9))
        return 2;
    return 0;
}

// The length of the comma or semicolon at `at` (، and ؛ included); 0 when none.
std::size_t separatorLength(std::string_view text, std::size_t at)
{
    if (text[at] == ',' || text[at] == ';')
        return 1;
    const std::string_view rest = text.substr(at);
    return rest.starts_with("\xD8\x8C") || rest.starts_with("\xD8\x9B") ? 2 : 0;
}

// The end of a numbering mark ("12." or "3)") that starts at `at`, followed
// by a space or the end; `at` itself when there is none.
std::size_t numberingEnd(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (const std::size_t length = digitLength(text, end))
        end += length;
    if (end == at || end == text.size() || (text[end] != '.' && text[end] != ')'))
        return at;
    ++end;
    return end == text.size() || text[end] == ' ' ? end : at;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> cleanText(std::string_view utf8, LeftOut& leftOut)
{
    std::string text;
    text.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    bool spacePending = false;
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            return std::nullopt;
        if (c > 0xFFFF) {
            leftOut.outsideBmp = true;
            continue;
        }
        if (c == ' ' || (c > 0x7F && u_isUWhiteSpace(c)) || (c >= 0x09 && c <= 0x0D)) {
            spacePending = !text.empty();
            continue;
        }
        if (isUnusable(c)) {
            leftOut.unusable = true;
            continue;
        }
        if (spacePending) {
            text.push_back(' ');
            spacePending = false;
        }
        text.append(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return text;
}

MeaningLine joinSenses(const std::vector<std::string_view>& senses, std::size_t limitBytes)
{
    MeaningLine line;
    if (senses.size() == 1 && senses.front().size() <= limitBytes) {
        line.text = senses.front();
        return line;
    }
    for (std::size_t i = 0; i < senses.size(); ++i) {
        std::string part;
        if (i > 0) {
            const char last = line.text.back();
            part += (last == '.' || last == ';' || last == ':' || last == '!' || last == '?') ? " " : "; ";
        }
        if (senses.size() > 1)
            part += std::to_string(i + 1) + ". ";
        if (line.text.size() + part.size() + senses[i].size() <= limitBytes) {
            line.text += part;
            line.text += senses[i];
            continue;
        }
        if (i == 0) {
            // Even the first sense alone is too long: keep as much of it as fits.
            std::size_t keep = limitBytes - part.size();
            while (keep > 0 && (static_cast<unsigned char>(senses[0][keep]) & 0xC0) == 0x80)
                --keep;
            line.text = part;
            line.text += senses[0].substr(0, keep);
            line.cut = true;
            ++i;
        }
        line.sensesLeftOut = senses.size() - i;
        break;
    }
    return line;
}

std::vector<std::string_view> meaningTerms(std::string_view sense)
{
    std::vector<std::string_view> terms;
    std::size_t start = 0;
    const auto take = [&](std::size_t end) {
        const auto term = trimmed(sense.substr(start, end - start));
        if (!term.empty())
            terms.push_back(term);
    };
    for (std::size_t i = 0; i < sense.size(); ++i) {
        if (const std::size_t length = separatorLength(sense, i)) {
            take(i);
            start = i + length;
            i = start - 1;
        } else if (i == 0 || sense[i - 1] == ' ') {
            if (const std::size_t end = numberingEnd(sense, i); end != i) {
                take(i);
                start = end;
                i = end - 1;
            }
        }
    }
    take(sense.size());
    return terms;
}

bool hasArabicLetter(std::string_view utf8)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT_OR_FFFD(bytes, i, length, c);
        if (c < 0x80)
            continue;
        UErrorCode status = U_ZERO_ERROR;
        if (uscript_getScript(c, &status) == USCRIPT_ARABIC && u_isalpha(c))
            return true;
    }
    return false;
}

}  // namespace varkelo::pack

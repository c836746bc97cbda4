#include "pack/EntryText.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include "core/Utf.h"

namespace varkelo::pack {
namespace {

bool isUnusable(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || (unit >= 0xFDD0 && unit <= 0xFDEF) || unit >= 0xFFFE;
}

bool isDigit(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= 0x0660 && unit <= 0x0669) || (unit >= 0x06F0 && unit <= 0x06F9);
}

bool isTermSeparator(char16_t unit) { return unit == u',' || unit == u';' || unit == 0x060C || unit == 0x061B; }

// The end of a numbering mark ("12." or "3)") that starts at `at`, followed
// by a space or the end; `at` itself when there is none.
std::size_t numberingEnd(std::u16string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    if (end == at || end == text.size() || (text[end] != u'.' && text[end] != u')'))
        return at;
    ++end;
    return end == text.size() || text[end] == u' ' ? end : at;
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::u16string> cleanText(std::string_view utf8, LeftOut& leftOut)
{
    auto decoded = decodeUtf8(utf8);
    if (!decoded)
        return std::nullopt;
    std::u16string& text = *decoded;
    // Compacted in place: the kept text never runs ahead of the text read.
    std::size_t kept = 0;
    bool spacePending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            leftOut.outsideBmp = true;
            continue;
        }
        if (u_isUWhiteSpace(unit)) {
            spacePending = kept > 0;
            continue;
        }
        if (isUnusable(unit)) {
            leftOut.unusable = true;
            continue;
        }
        if (spacePending) {
            text[kept++] = u' ';
            spacePending = false;
        }
        text[kept++] = unit;
    }
    text.resize(kept);
    return std::move(*decoded);
}

std::size_t utf8Length(std::u16string_view text)
{
    std::size_t bytes = 0;
    for (const char16_t unit : text)
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    return bytes;
}

MeaningLine joinSenses(const std::vector<std::u16string_view>& senses, std::size_t limitBytes)
{
    MeaningLine line;
    if (senses.size() == 1 && utf8Length(senses.front()) <= limitBytes) {
        line.text = senses.front();
        return line;
    }
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < senses.size(); ++i) {
        std::u16string part;
        if (i > 0) {
            const char16_t last = line.text.back();
            part += (last == u'.' || last == u';' || last == u':' || last == u'!' || last == u'?') ? u" " : u"; ";
        }
        if (senses.size() > 1) {
            for (const char digit : std::to_string(i + 1))
                part.push_back(static_cast<char16_t>(digit));
            part += u". ";
        }
        const std::size_t partBytes = part.size() + utf8Length(senses[i]);
        if (bytes + partBytes <= limitBytes) {
            line.text += part;
            line.text += senses[i];
            bytes += partBytes;
            continue;
        }
        if (i == 0) {
            // Even the first sense alone is too long: keep as much of it as fits.
            line.text = part;
            bytes = part.size();
            for (const char16_t unit : senses[0]) {
                const std::size_t unitBytes = utf8Length(std::u16string_view(&unit, 1));
                if (bytes + unitBytes > limitBytes)
                    break;
                line.text.push_back(unit);
                bytes += unitBytes;
            }
            line.cut = true;
            ++i;
        }
        line.sensesLeftOut = senses.size() - i;
        break;
    }
    return line;
}

std::vector<std::u16string_view> meaningTerms(std::u16string_view sense)
{
    std::vector<std::u16string_view> terms;
    std::size_t start = 0;
    const auto take = [&](std::size_t end) {
        const auto term = trimmed(sense.substr(start, end - start));
        if (!term.empty())
            terms.push_back(term);
    };
    for (std::size_t i = 0; i < sense.size(); ++i) {
        if (isTermSeparator(sense[i])) {
            take(i);
            start = i + 1;
        } else if (i == 0 || sense[i - 1] == u' ') {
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

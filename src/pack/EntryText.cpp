#include "pack/EntryText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>

namespace varkelo::pack {
namespace {

bool isUnusable(UChar32 c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF;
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

bool appendCleanText(std::string_view utf8, std::u16string& out, LeftOut& leftOut)
{
    const std::size_t start = out.size();
    // At most one unit a byte; written through a pointer, as push_back's
    // check of the room would cost more than the character itself.
    out.resize(start + utf8.size());
    char16_t* const first = out.data() + start;
    char16_t* end = first;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    bool spacePending = false;
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = bytes[i];
        if (c < 0x80)
            ++i;
        else
            U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            out.resize(start);
            return false;
        }
        if (c > 0xFFFF) {
            leftOut.outsideBmp = true;
            continue;
        }
        if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c > 0x7F && u_isUWhiteSpace(c))) {
            spacePending = end != first;
            continue;
        }
        if (isUnusable(c)) {
            leftOut.unusable = true;
            continue;
        }
        if (spacePending) {
            *end++ = u' ';
            spacePending = false;
        }
        *end++ = static_cast<char16_t>(c);
    }
    out.resize(start + static_cast<std::size_t>(end - first));
    return true;
}

std::optional<std::u16string> cleanText(std::string_view utf8, LeftOut& leftOut)
{
    std::u16string text;
    if (!appendCleanText(utf8, text, leftOut))
        return std::nullopt;
    // Letters beyond ASCII take fewer units than bytes: the text is kept, so it keeps no spare room.
    if (text.capacity() > text.size())
        text.shrink_to_fit();
    return text;
}

std::size_t utf8Length(std::u16string_view text)
{
    std::size_t bytes = 0;
    for (const char16_t unit : text)
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    return bytes;
}

LineFit makeMeaningLine(std::u16string& senses, std::size_t limitBytes)
{
    const std::u16string_view text = senses;
    const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), kSenseEnd));
    // What goes before a sense: its separator from the one before (" " or
    // "; ", `separator` units) and, when there are several, its number and
    // ". ". Written where it goes rather than made as a string a sense.
    const auto prefixLength = [&](std::size_t number, std::size_t separator) {
        if (count <= 1)
            return separator;
        std::size_t digits = 1;
        for (std::size_t rest = number; rest >= 10; rest /= 10)
            ++digits;
        return separator + digits + 2;
    };
    const auto writePrefix = [&](char16_t* at, std::size_t number, std::size_t separator) {
        if (separator == 2)
            *at++ = u';';
        if (separator > 0)
            *at++ = u' ';
        if (count <= 1)
            return;
        const std::size_t length = prefixLength(number, 0);
        at[length - 2] = u'.';
        at[length - 1] = u' ';
        for (std::size_t i = length - 2; i-- > 0; number /= 10)
            at[i] = static_cast<char16_t>(u'0' + number % 10);
    };
    // Where each sense that fits lies now, and the separator before it.
    struct Piece {
        std::size_t from;
        std::size_t length;
        std::size_t separator;
    };
    std::vector<Piece> pieces;
    pieces.reserve(count);
    // Three bytes a unit at most: most lines are far enough below the limit not to be measured.
    const bool surelyFits = 3 * text.size() + numberingRoom(count) + 3 <= limitBytes;
    if (count == 1 && surelyFits) {
        senses.pop_back();
        return {};
    }
    std::size_t bytes = 0;
    std::size_t units = 0;
    for (std::size_t start = 0, end; (end = text.find(kSenseEnd, start)) != std::u16string_view::npos;
         start = end + 1) {
        std::size_t separator = 0;
        if (!pieces.empty()) {
            const char16_t last = text[start - 2];
            separator = (last == u'.' || last == u';' || last == u':' || last == u'!' || last == u'?') ? 1 : 2;
        }
        const std::size_t prefix = prefixLength(pieces.size() + 1, separator);
        const std::u16string_view sense = text.substr(start, end - start);
        const std::size_t partBytes = surelyFits ? 0 : prefix + utf8Length(sense);
        if (bytes + partBytes > limitBytes) {
            if (pieces.empty()) {
                // Even the first sense alone is too long: keep as much of it as fits.
                std::u16string line(prefix, u' ');
                writePrefix(line.data(), 1, 0);
                std::size_t lineBytes = prefix;
                for (const char16_t unit : sense) {
                    lineBytes += utf8Length(std::u16string_view(&unit, 1));
                    if (lineBytes > limitBytes)
                        break;
                    line.push_back(unit);
                }
                senses = std::move(line);
                return {count - 1, true};
            }
            break;
        }
        bytes += partBytes;
        units += prefix + sense.size();
        pieces.push_back({start, sense.size(), separator});
    }
    // Each sense moves right by the prefixes before it, so filling from the
    // last sense back never overwrites one that has yet to move.
    if (units > senses.size())
        senses.resize(units);
    std::size_t at = units;
    for (std::size_t i = pieces.size(); i-- > 0;) {
        const Piece& piece = pieces[i];
        at -= piece.length;
        std::memmove(senses.data() + at, senses.data() + piece.from, piece.length * sizeof(char16_t));
        at -= prefixLength(i + 1, piece.separator);
        writePrefix(senses.data() + at, i + 1, piece.separator);
    }
    senses.resize(units);
    return {count - pieces.size(), false};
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

}  // namespace varkelo::pack

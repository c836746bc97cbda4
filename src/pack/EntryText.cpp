#include "pack/EntryText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

#include "pack/SenseText.h"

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

// The image's text is written from UTF-8, and most of it is ASCII: runs
// of it are widened sixteen bytes at a time with SSE2 (every x86-64), else
// eight.
std::uint64_t wordAt(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080U;
constexpr std::uint64_t kEachByte = 0x0101010101010101U;

// Whether cleaning leaves eight bytes as they are, given that a space
// owed before them is written first: printable ASCII, with single spaces
// inside only, since one at either end may start or end a run of them.
bool keptAsItIs(std::uint64_t word)
{
    const std::uint64_t belowSpace = (word - kEachByte * 0x20) & ~word & kHighBits;
    const std::uint64_t delete_ = (word + kEachByte) & kHighBits;
    return ((word & kHighBits) | belowSpace | delete_) == 0 && spacesSingleWithin(word);
}

}  // namespace

bool appendCleanText(std::string_view utf8, std::string& out, LeftOut& leftOut)
{
    const std::size_t start = out.size();
    // Never longer than the source; written through a pointer, as
    // push_back's check of the room would cost more than the character.
    out.resize(start + utf8.size());
    char* const first = out.data() + start;
    char* end = first;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    bool spacePending = false;
    for (std::int32_t i = 0; i < length;) {
        // Most text is printable ASCII (0x21 to 0x7E) with single spaces
        // between words, kept as it is, eight bytes at a time.
        if (i + 8 <= length && keptAsItIs(wordAt(utf8.data() + i))) {
            if (spacePending) {
                *end++ = ' ';
                spacePending = false;
            }
            std::memcpy(end, utf8.data() + i, 8);
            end += 8;
            i += 8;
            continue;
        }
        const std::int32_t from = i;
        UChar32 c = bytes[i];
        if (c > 0x20 && c < 0x7F) {
            if (spacePending) {
                *end++ = ' ';
                spacePending = false;
            }
            *end++ = static_cast<char>(c);
            ++i;
            continue;
        }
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
            *end++ = ' ';
            spacePending = false;
        }
        // A well-formed character is its own bytes.
        end = std::copy(utf8.data() + from, utf8.data() + i, end);
    }
    out.resize(start + static_cast<std::size_t>(end - first));
    return true;
}

std::optional<std::string> cleanText(std::string_view utf8, LeftOut& leftOut)
{
    std::string text;
    if (!appendCleanText(utf8, text, leftOut))
        return std::nullopt;
    return text;
}

std::size_t utf8Length(std::u16string_view text)
{
    std::size_t bytes = 0;
    for (const char16_t unit : text)
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    return bytes;
}

std::size_t utf16Length(std::string_view clean)
{
    // Every byte but a continuation byte (10xxxxxx) starts one BMP character.
    std::size_t continuations = 0;
    std::size_t i = 0;
    for (; i + 8 <= clean.size(); i += 8) {
        const std::uint64_t word = wordAt(clean.data() + i);
        // The marks are one bit a byte: a multiplication adds them up in
        // the top byte, where popcount would be a call without POPCNT.
        continuations += static_cast<std::size_t>((((word & ~(word << 1) & kHighBits) >> 7) * kEachByte) >> 56);
    }
    for (; i < clean.size(); ++i)
        continuations += (static_cast<std::uint8_t>(clean[i]) & 0xC0) == 0x80 ? 1 : 0;
    return clean.size() - continuations;
}

void appendUtf16(std::string_view clean, std::u16string& out)
{
    const std::size_t start = out.size();
    out.resize(start + clean.size());
    char16_t* at = out.data() + start;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(clean.data());
    for (std::size_t i = 0; i < clean.size();) {
#if defined(__SSE2__) || defined(_M_X64)
        if (i + 16 <= clean.size()) {
            const __m128i ascii = _mm_loadu_si128(reinterpret_cast<const __m128i*>(clean.data() + i));
            // All sixteen are widened; only the ASCII run before the first
            // other byte is kept. The room is there: a unit per byte.
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_unpacklo_epi8(ascii, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 8), _mm_unpackhi_epi8(ascii, zero));
            const auto nonAscii = static_cast<unsigned>(_mm_movemask_epi8(ascii));
            const int run = nonAscii == 0 ? 16 : std::countr_zero(nonAscii);
            at += run;
            i += static_cast<std::size_t>(run);
            if (run == 16)
                continue;
        }
#endif
        if (i + 8 <= clean.size() && (wordAt(clean.data() + i) & kHighBits) == 0) {
            for (std::size_t k = 0; k < 8; ++k)
                *at++ = bytes[i + k];
            i += 8;
            continue;
        }
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            *at++ = lead;
            ++i;
        } else if (lead < 0xE0) {
            *at++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else {
            *at++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
            i += 3;
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void appendUtf8(std::u16string_view text, std::string& out)
{
    for (const char16_t unit : text) {
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
}

std::size_t senseCount(std::string_view senses)
{
    // A few long senses: found by memchr rather than a look at every byte.
    std::size_t count = 0;
    if (senses.empty())
        return 0;
    for (const char* at = senses.data();
         const void* mark = std::memchr(at, kSenseEnd, senses.data() + senses.size() - at);
         at = static_cast<const char*>(mark) + 1)
        ++count;
    return count;
}

LineFit makeMeaningLine(std::span<char> buffer, std::size_t sensesBytes, std::size_t limitBytes)
{
    const std::string_view text(buffer.data(), sensesBytes);
    const std::size_t count = senseCount(text);
    // What goes before a sense: its separator from the one before (" " or
    // "; ", `separator` bytes) and, when there are several, its number and
    // ". ". Written where it goes rather than made as a string a sense.
    const auto prefixLength = [&](std::size_t number, std::size_t separator) {
        if (count <= 1)
            return separator;
        std::size_t digits = 1;
        for (std::size_t rest = number; rest >= 10; rest /= 10)
            ++digits;
        return separator + digits + 2;
    };
    const auto writePrefix = [&](char* at, std::size_t number, std::size_t separator) {
        if (separator == 2)
            *at++ = ';';
        if (separator > 0)
            *at++ = ' ';
        if (count <= 1)
            return;
        const std::size_t length = prefixLength(number, 0);
        at[length - 2] = '.';
        at[length - 1] = ' ';
        for (std::size_t i = length - 2; i-- > 0; number /= 10)
            at[i] = static_cast<char>('0' + number % 10);
    };
    // Where each sense that fits lies now, and the separator before it.
    struct Piece {
        std::size_t from;
        std::size_t length;
        std::size_t separator;
    };
    std::vector<Piece> pieces;
    pieces.reserve(count);
    // Most lines are far enough below the limit not to be measured.
    const bool surelyFits = text.size() + numberingRoom(count) <= limitBytes;
    if (count == 1 && surelyFits)
        return {0, false, sensesBytes - 1};
    std::size_t bytes = 0;
    std::size_t length = 0;
    for (std::size_t start = 0, end; (end = text.find(kSenseEnd, start)) != std::string_view::npos; start = end + 1) {
        std::size_t separator = 0;
        if (!pieces.empty()) {
            const char last = text[start - 2];
            separator = (last == '.' || last == ';' || last == ':' || last == '!' || last == '?') ? 1 : 2;
        }
        const std::size_t prefix = prefixLength(pieces.size() + 1, separator);
        const std::string_view sense = text.substr(start, end - start);
        const std::size_t partBytes = surelyFits ? 0 : prefix + sense.size();
        if (bytes + partBytes > limitBytes) {
            if (pieces.empty()) {
                // Even the first sense alone is too long: keep as much of it
                // as fits, and no part of a character.
                std::size_t kept = limitBytes - prefix;
                while (kept > 0 && (static_cast<std::uint8_t>(sense[kept]) & 0xC0) == 0x80)
                    --kept;
                std::memmove(buffer.data() + prefix, buffer.data(), kept);
                writePrefix(buffer.data(), 1, 0);
                return {count - 1, true, prefix + kept};
            }
            break;
        }
        bytes += partBytes;
        length += prefix + sense.size();
        pieces.push_back({start, sense.size(), separator});
    }
    // Each sense moves right by the prefixes before it, so filling from the
    // last sense back never overwrites one that has yet to move.
    std::size_t at = length;
    for (std::size_t i = pieces.size(); i-- > 0;) {
        const Piece& piece = pieces[i];
        at -= piece.length;
        std::memmove(buffer.data() + at, buffer.data() + piece.from, piece.length);
        at -= prefixLength(i + 1, piece.separator);
        writePrefix(buffer.data() + at, i + 1, piece.separator);
    }
    return {count - pieces.size(), false, length};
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

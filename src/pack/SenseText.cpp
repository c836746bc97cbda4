#include "pack/SenseText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Utf.h"

namespace varkelo::pack {
namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr std::uint64_t kEachByte = 0x0101010101010101U;
constexpr std::uint64_t kHighBits = 0x8080808080808080U;

// A mask with the high bit of each byte of `word` below 0x21 (white space
// among them) set; exact up to the lowest such byte, which is all it is used for.
std::uint64_t lowBytes(std::uint64_t word) { return (word - kEachByte * 0x21) & ~word & kHighBits; }

// Not zero when a byte of `word` is below 0x20: white space other than a space, or a control character.
std::uint64_t belowSpace(std::uint64_t word) { return (word - kEachByte * 0x20) & ~word & kHighBits; }

// The index of the byte that `mask`'s lowest flagged byte is, in memory order.
int firstFlagged(std::uint64_t mask)
{
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(mask) : std::countl_zero(mask);
    return bit / 8;
}

// Appends text's runs of other bytes to out, one space between each two;
// true when it appended any. Written through a pointer into room made
// once, and a run is copied eight bytes at a time until a byte that may
// be white space: a run is a word or so, and appending each would cost
// more than copying it.
bool appendCollapsed(std::string_view text, std::string& out)
{
    const std::size_t start = out.size();
    out.resize(start + text.size() + 1);
    char* const first = out.data();
    char* end = first + start;
    const char* const from = text.data();
    const std::size_t size = text.size();
    std::size_t at = 0;
    for (;;) {
        while (at < size && isSpace(from[at]))
            ++at;
        if (at == size)
            break;
        if (end != first)
            *end++ = ' ';
        // The output runs at most the one space before the first run ahead
        // of the input, which the room's extra byte holds, so eight bytes fit.
        while (at < size) {
            if (at + 8 <= size) {
                std::uint64_t word;
                std::memcpy(&word, from + at, 8);
                // Words with single spaces between them go eight bytes at a time too.
                if (belowSpace(word) == 0 && spacesSingleWithin(word)) {
                    std::memcpy(end, &word, 8);
                    end += 8;
                    at += 8;
                    continue;
                }
                const std::uint64_t mask = lowBytes(word);
                const auto run = static_cast<std::size_t>(mask == 0 ? 8 : firstFlagged(mask));
                std::memcpy(end, &word, 8);
                end += run;
                at += run;
                if (run == 8)
                    continue;
            }
            if (isSpace(from[at]))
                break;
            *end++ = from[at++];
        }
    }
    const bool appended = static_cast<std::size_t>(end - first) > start;
    out.resize(static_cast<std::size_t>(end - first));
    return appended;
}

// The lines of `text`, in a vector kept by the calling thread: a
// definition's few lines would otherwise cost an allocation each, or a
// pass to count them first.
const std::vector<std::string_view>& linesOf(std::string_view text)
{
    thread_local std::vector<std::string_view> lines;
    lines.clear();
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The length of a sense number and the space after it ("12. ", "3) "), or 0.
std::size_t senseNumberLength(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isSpace(line[at]))
        ++at;
    const std::size_t digits = at;
    while (at < line.size() && at - digits < 3 && line[at] >= '0' && line[at] <= '9')
        ++at;
    if (at == digits || at + 1 >= line.size() || (line[at] != '.' && line[at] != ')') || !isSpace(line[at + 1]))
        return 0;
    return at + 2;
}

bool numbersSenses(const std::vector<std::string_view>& lines)
{
    return std::count_if(lines.begin(), lines.end(), [](auto line) { return senseNumberLength(line) > 0; }) >= 2;
}

void addSense(std::vector<std::string>& senses, std::string_view text)
{
    auto sense = collapseWhitespace(text);
    if (!sense.empty())
        senses.push_back(std::move(sense));
}

}  // namespace

std::string collapseWhitespace(std::string_view text)
{
    std::string out;
    appendCollapsed(text, out);
    return out;
}

// The common case without allocating: true when `text` is valid UTF-8.
bool isValidUtf8(std::string_view text)
{
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = byte + text.size();
    while (byte < end) {
        // ASCII, most of any text, is passed over eight bytes at a time.
        std::uint64_t word;
        if (end - byte >= 8 && (std::memcpy(&word, byte, 8), (word & 0x8080808080808080U) == 0)) {
            byte += 8;
            continue;
        }
        if (*byte < 0x80) {
            ++byte;
            continue;
        }
        const unsigned lead = *byte;
        const std::ptrdiff_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                                      : lead >= 0xE0 && lead <= 0xEF ? 3
                                      : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                     : 0;
        if (length == 0 || end - byte < length)
            return false;
        // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
        const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (byte[1] < low || byte[1] > high)
            return false;
        for (std::ptrdiff_t i = 2; i < length; ++i)
            if ((byte[i] & 0xC0) != 0x80)
                return false;
        byte += length;
    }
    return true;
}

std::optional<std::string> utf8Fault(std::string_view text)
{
    if (isValidUtf8(text))
        return std::nullopt;
    Utf8Fault fault;
    if (decodeUtf8(text, &fault))
        return std::nullopt;
    return "invalid UTF-8 at byte " + std::to_string(fault.offset) + " (" + fault.reason + ")";
}

std::vector<std::string> sensesOfLines(std::string_view text)
{
    const auto& lines = linesOf(text);
    const bool numbered = numbersSenses(lines);
    std::vector<std::string> senses;
    for (const auto line : lines)
        addSense(senses, numbered ? line.substr(senseNumberLength(line)) : line);
    return senses;
}

std::vector<std::string> sensesOfParagraphs(std::string_view text)
{
    const auto& lines = linesOf(text);
    const bool numbered = numbersSenses(lines);
    std::vector<std::string> senses;
    // A paragraph's lines are collapsed into its sense as they come.
    std::string sense;
    const auto endSense = [&] {
        if (!sense.empty())
            senses.push_back(std::move(sense));
        sense.clear();
    };
    for (const auto line : lines) {
        const std::size_t number = numbered ? senseNumberLength(line) : 0;
        if (number > 0)
            endSense();
        // A blank line, which alone appends nothing, ends the sense before it.
        if (!appendCollapsed(line.substr(number), sense))
            endSense();
    }
    endSense();
    return senses;
}

}  // namespace varkelo::pack

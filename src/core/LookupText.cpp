#include "core/LookupText.h"

#include <algorithm>
#include <iterator>

#include "core/PastedText.h"

namespace varkelo {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

template <std::size_t N>
bool inRanges(const Range (&ranges)[N], char32_t cp)
{
    const auto after = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                        [](char32_t value, const Range& range) { return value < range.first; });
    return after != std::begin(ranges) && cp <= std::prev(after)->last;
}

// Spaces and the characters that take no room of their own: the bidi marks,
// embeddings and isolates, joiners, the BOM and the soft hyphen. None of them
// belongs at the edge of a headword.
constexpr Range kSpacesAndFormats[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x061C, 0x061C}, {0x1680, 0x1680}, {0x180E, 0x180E},
    {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x2064}, {0x2066, 0x2069}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF},
};

// What surrounds a word in running text: quotes, brackets, sentence and
// clause punctuation, dashes and emphasis marks, in Latin, Arabic and CJK
// typography. Symbols that may end a word of their own (# + & % $ @) are
// left alone.
constexpr Range kSurroundingPunctuation[] = {
    {0x0021, 0x0022}, {0x0027, 0x002A}, {0x002C, 0x002F}, {0x003A, 0x003C}, {0x003E, 0x003F}, {0x005B, 0x005D},
    {0x005F, 0x0060}, {0x007B, 0x007B}, {0x007D, 0x007D}, {0x00A1, 0x00A1}, {0x00AB, 0x00AB}, {0x00B7, 0x00B7},
    {0x00BB, 0x00BB}, {0x00BF, 0x00BF}, {0x060C, 0x060C}, {0x061B, 0x061B}, {0x061D, 0x061F}, {0x066D, 0x066D},
    {0x06D4, 0x06D4}, {0x2010, 0x2027}, {0x2039, 0x203A}, {0x203C, 0x203D}, {0x2047, 0x2049}, {0x2E2E, 0x2E2E},
    {0x3001, 0x3002}, {0x3008, 0x3011}, {0x3014, 0x301F}, {0xFD3E, 0xFD3F}, {0xFE50, 0xFE52}, {0xFE54, 0xFE57},
    {0xFE59, 0xFE5E}, {0xFF01, 0xFF02}, {0xFF07, 0xFF0A}, {0xFF0C, 0xFF0F}, {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F},
    {0xFF3B, 0xFF3B}, {0xFF3D, 0xFF3D}, {0xFF5B, 0xFF5B}, {0xFF5D, 0xFF5D}, {0xFF5F, 0xFF65},
};

// Characters that extend the character before them into one cluster: the
// combining marks of the scripts a reader of English and Pashto meets
// (Latin, Greek, Cyrillic, Hebrew, Arabic, Syriac, Devanagari, the generic
// blocks), variation selectors, emoji modifiers and tags.
constexpr Range kClusterExtenders[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0711, 0x0711},   {0x0730, 0x074A}, {0x0898, 0x089F}, {0x08CA, 0x08E1},
    {0x08E3, 0x0903},   {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957}, {0x0962, 0x0963}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x20D0, 0x20F0},   {0x302A, 0x302F},   {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

bool isTrimmed(char32_t cp)
{
    return isControl(cp) || inRanges(kSpacesAndFormats, cp) || inRanges(kSurroundingPunctuation, cp);
}

bool extendsCluster(char32_t cp) { return inRanges(kClusterExtenders, cp); }

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

struct CodePoint {
    char32_t value;
    std::size_t size;
};

// An unpaired surrogate reads as itself, one unit long.
CodePoint codePointAt(std::u16string_view text, std::size_t pos)
{
    const char16_t unit = text[pos];
    if (isHighSurrogate(unit) && pos + 1 < text.size() && isLowSurrogate(text[pos + 1]))
        return {0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[pos + 1] - 0xDC00), 2};
    return {unit, 1};
}

CodePoint codePointBefore(std::u16string_view text, std::size_t end)
{
    if (end >= 2 && isLowSurrogate(text[end - 1]) && isHighSurrogate(text[end - 2]))
        return codePointAt(text, end - 2);
    return {text[end - 1], 1};
}

// Where the text starts once everything trimmed, and every mark left
// without its letter, is passed over; line breaks too, so that a selection
// begun at the end of the line before still finds its word.
std::size_t trimmedStart(std::u16string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const CodePoint cp = codePointAt(text, pos);
        if (!isTrimmed(cp.value) && !extendsCluster(cp.value))
            break;
        pos += cp.size;
    }
    return pos;
}

// Where the text ends once trimmed clusters are dropped from its end: a
// full stop with a mark on it goes as a whole, a letter keeps its marks.
std::size_t trimmedEnd(std::u16string_view text, std::size_t end)
{
    while (end > 0) {
        std::size_t start = end;
        CodePoint cp{};
        do {
            cp = codePointBefore(text, start);
            start -= cp.size;
        } while (start > 0 && extendsCluster(cp.value));
        if (!isTrimmed(cp.value))
            break;
        end = start;
    }
    return end;
}

// The last cluster boundary at or before `limit` (< text.size()): a cut
// there keeps every letter whole with all its marks.
std::size_t clusterCut(std::u16string_view text, std::size_t limit)
{
    std::size_t cut = 0;
    for (std::size_t pos = 0; pos <= limit;) {
        const CodePoint cp = codePointAt(text, pos);
        if (!extendsCluster(cp.value))
            cut = pos;
        pos += cp.size;
    }
    return cut;
}

}  // namespace

std::u16string cleanLookupText(std::u16string_view raw, std::size_t limit)
{
    const std::u16string_view rest = raw.substr(trimmedStart(raw));
    // Only the first `limit` units and the character after them matter, so
    // a selection of a megabyte costs no more than a word.
    const std::size_t room = limit < rest.size() ? limit + 2 : rest.size();
    std::u16string line = pastedLine(rest, room);
    std::replace_if(
        line.begin(), line.end(), [](char16_t unit) { return isControl(unit); }, u' ');
    std::size_t end = line.size();
    if (end > limit)
        end = clusterCut(line, limit);
    line.resize(trimmedEnd(line, end));
    return line;
}

}  // namespace varkelo

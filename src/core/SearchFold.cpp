#include "core/SearchFold.h"

#include "core/CaseFold.h"

namespace varkelo {
namespace {

constexpr SearchFoldUnits one(char16_t c) { return {{c, 0}, 1}; }
constexpr SearchFoldUnits two(char16_t a, char16_t b) { return {{a, b}, 2}; }
constexpr SearchFoldUnits none() { return {{0, 0}, 0}; }

// U+00A0 to U+024F, one character each: the ASCII a US keyboard types for
// it, '.' to keep it (case folded), '_' to drop it, '*' for two letters.
// The no-break space is a space, guillemets are quotation marks, letters
// without a decomposition (ø, đ, ł, ħ, ı, ŧ) take the letter they are read as.
constexpr std::u16string_view kLatin = u" ..........\"._.............\"...."  // U+00A0
                                       u"aaaaaa*ceeeeiiiidnooooo.ouuuuy**"    // U+00C0
                                       u"aaaaaa*ceeeeiiiidnooooo.ouuuuy*y"    // U+00E0
                                       u"aaaaaaccccccccddddeeeeeeeeeegggg"    // U+0100
                                       u"gggghhhhiiiiiiiiii**jjkkklllllll"    // U+0120
                                       u"lllnnnnnn*nnoooooo**rrrrrrssssss"    // U+0140
                                       u"ssttttttuuuuuuuuuuuuwwyyyzzzzzzs"    // U+0160
                                       u"................................"    // U+0180
                                       u"oo.............uu..............."    // U+01A0
                                       u".............aaiioouuuuuuuuuu.aa"    // U+01C0
                                       u"aa....ggkkoooo..j...gg..nnaa...."    // U+01E0
                                       u"aaaaeeeeiiiioooorrrruuuusstt..hh"    // U+0200
                                       u"......aaeeooooooooyy............"    // U+0220
                                       u"................";                   // U+0240
constexpr char16_t kLatinFrom = 0xA0;

SearchFoldUnits latinPair(char16_t c)
{
    switch (c) {
    case 0xC6:
    case 0xE6: return two(u'a', u'e');
    case 0xDF: return two(u's', u's');
    case 0xDE:
    case 0xFE: return two(u't', u'h');
    case 0x132:
    case 0x133: return two(u'i', u'j');
    case 0x149: return two(u'\'', u'n');
    default: return two(u'o', u'e');  // Œ, œ
    }
}

constexpr bool isArabicMark(char16_t c)
{
    return (c >= 0x610 && c <= 0x61A) || c == 0x61C || (c >= 0x64B && c <= 0x65F) || c == 0x670 ||
           (c >= 0x6D6 && c <= 0x6DC) || (c >= 0x6DF && c <= 0x6E4) || c == 0x6E7 || c == 0x6E8 ||
           (c >= 0x6EA && c <= 0x6ED);
}

// Every variant becomes the letter of the key map's key for it. Letters
// that have keys of their own stay apart: آ (Shift+H), أ (Shift+G), ؤ
// (Shift+M), ئ (Shift+S), ة (Shift+L), ې (X), ۍ (Z), ټ ځ څ ډ ړ ږ ښ ڼ.
constexpr SearchFoldUnits arabic(char16_t c)
{
    if (isArabicMark(c) || c == 0x640)  // harakat and tatweel: typed or not, the word is the same
        return none();
    if (c >= 0x660 && c <= 0x669)
        return one(static_cast<char16_t>(u'0' + (c - 0x660)));
    if (c >= 0x6F0 && c <= 0x6F9)  // what the digit keys type, folded with ASCII for the keypad
        return one(static_cast<char16_t>(u'0' + (c - 0x6F0)));
    switch (c) {
    // Final ye: no key types ی, and Shift+D's ى is how the map writes it; D types ي.
    case 0x649:
    case 0x6CC: return one(0x64A);
    case 0x643:
    case 0x6AA: return one(0x6A9);  // Arabic and swash kaf: ک on ;
    case 0x6AF: return one(0x6AB);  // gaf: ګ on '
    case 0x6BE:
    case 0x6C1:
    case 0x6C0:
    case 0x6C2:
    case 0x6D5: return one(0x647);  // heh forms: ه on I
    case 0x625:
    case 0x671:
        return one(0x627);  // alef with hamza below, wasla: ا on H
    // Urdu and Sindhi spellings of Pashto's retroflex letters.
    case 0x679: return one(0x67C);
    case 0x688:
    case 0x68A: return one(0x689);
    case 0x691: return one(0x693);
    // Arabic punctuation is the ASCII mark in another script: ، ؛ ؟ ٪ ۔
    case 0x60C: return one(u',');
    case 0x61B: return one(u';');
    case 0x61F: return one(u'?');
    case 0x66A: return one(u'%');
    case 0x6D4: return one(u'.');
    default: return one(c);
    }
}

SearchFoldUnits punctuation(char16_t c)
{
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
        return none();
    if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212)
        return one(u'-');
    switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201B:
    case 0x2032: return one(u'\'');
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033: return one(u'"');
    default: return one(c);
    }
}

// The lam-alef ligatures of the presentation forms, as the two letters.
SearchFoldUnits ligature(char16_t c)
{
    if (c >= 0xFEF5 && c <= 0xFEFC) {
        const char16_t alefs[] = {0x622, 0x623, 0x627, 0x627};
        return two(0x644, alefs[(c - 0xFEF5) / 2]);
    }
    return one(c);
}

// The Arabic block folded once, so that a Pashto keystroke's search pays one
// load per letter instead of the range tests above.
struct ArabicTable {
    SearchFoldUnits units[0x100];
    constexpr ArabicTable() : units{}
    {
        for (char16_t c = 0; c < 0x100; ++c)
            units[c] = arabic(static_cast<char16_t>(0x600 + c));
    }
};
constexpr ArabicTable kArabic;

}  // namespace

SearchFoldUnits searchFoldOf(char16_t c)
{
    if (c < kLatinFrom)
        return one(foldCase(c));
    if (c >= 0x600 && c <= 0x6FF)
        return kArabic.units[c - 0x600];
    if (c < kLatinFrom + kLatin.size()) {
        const char16_t base = kLatin[c - kLatinFrom];
        if (base == u'.')
            return one(foldCase(c));
        if (base == u'_')
            return none();
        return base == u'*' ? latinPair(c) : one(base);
    }
    if (c >= 0x300 && c <= 0x36F)  // combining diacritics, as a decomposed ô carries them
        return none();
    if (c == 0x2BB || c == 0x2BC)  // modifier letter apostrophes (Hawaiʻi, Marshallese)
        return one(u'\'');
    if ((c >= 0x2000 && c <= 0x206F) || c == 0x2212)
        return punctuation(c);
    if (c == 0xFEFF)  // a byte-order mark that a paste brought along
        return none();
    if (c >= 0xFEF5)
        return ligature(c);
    return one(foldCase(c));
}

void appendSearchFold(std::u16string_view text, std::u16string& out)
{
    for (const char16_t c : text) {
        const SearchFoldUnits folded = searchFoldOf(c);
        out.append(folded.units, folded.count);
    }
}

std::u16string searchFold(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    appendSearchFold(text, out);
    return out;
}

int compareSearchPrefix(std::u16string_view entry, std::u16string_view folded)
{
    std::size_t at = 0;
    for (const char16_t c : entry) {
        // Most of an English list is ASCII: spared the call, the search keeps its old pace.
        if (c < 0x80) {
            if (at == folded.size())
                return 0;
            const char16_t unit = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
            if (unit != folded[at])
                return unit < folded[at] ? -1 : 1;
            ++at;
            continue;
        }
        const SearchFoldUnits units = searchFoldOf(c);
        for (std::uint8_t u = 0; u < units.count; ++u) {
            if (at == folded.size())
                return 0;
            if (units.units[u] != folded[at])
                return units.units[u] < folded[at] ? -1 : 1;
            ++at;
        }
    }
    return at == folded.size() ? 0 : -1;
}

}  // namespace varkelo

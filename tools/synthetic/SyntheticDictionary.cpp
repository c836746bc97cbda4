#include "SyntheticDictionary.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CaseFold.h"

namespace varkelo {
namespace {

// SplitMix64: tiny, and the same numbers on every platform and library,
// which the standard distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [low, high].
    std::size_t between(std::size_t low, std::size_t high) { return low + next() % (high - low + 1); }

    bool chance(std::size_t perTenThousand) { return next() % 10000 < perTenThousand; }

    char16_t pick(std::u16string_view from) { return from[next() % from.size()]; }

private:
    std::uint64_t state_;
};

// Letters repeated roughly as often as they occur in running text.
constexpr std::u16string_view kEnglishLetters =
    u"eeeeeeeeeeeetttttttttaaaaaaaaoooooooiiiiiiinnnnnnnsssssshhhhhhrrrrrrddddlllluuucccmmmwwffggyyppbbvkjxqz";
constexpr std::u16string_view kEnglishInitials = u"abcdefghijklmnopqrstuvwxyzscpbmtadr";
constexpr std::u16string_view kPashtoLetters =
    u"\u0627\u0627\u0627\u0627\u0631\u0631\u0631\u0648\u0648\u0648\u0646\u0646\u0646\u064A\u064A\u0647\u0647"
    u"\u062F\u062F\u0644\u0644\u0645\u0645\u06A9\u062A\u0628\u0633\u0634\u067E\u062E\u06CC\u06D0\u06CD\u06AB"
    u"\u067C\u0681\u0685\u0689\u0693\u0696\u069A\u06BC\u0622\u062B\u062C\u0686\u062D\u0630\u0632\u0698\u0635"
    u"\u0636\u0637\u0638\u0639\u063A\u0641\u0642";

// The Pashto headwords' groups by initial letter, in list order, with their sizes.
constexpr std::array<std::pair<char16_t, std::size_t>, 42> kPashtoGroups{{
    {u'\u0627', 1555}, {u'\u0622', 102}, {u'\u0628', 1406}, {u'\u067E', 1164}, {u'\u062A', 1471}, {u'\u062B', 40},
    {u'\u062C', 506},  {u'\u0686', 319}, {u'\u062D', 193},  {u'\u062E', 1085}, {u'\u062F', 588},  {u'\u0630', 37},
    {u'\u0631', 425},  {u'\u0632', 323}, {u'\u0698', 102},  {u'\u0633', 1117}, {u'\u0634', 426},  {u'\u0635', 128},
    {u'\u0636', 49},   {u'\u0637', 97},  {u'\u0638', 21},   {u'\u0639', 224},  {u'\u063A', 316},  {u'\u0641', 186},
    {u'\u0642', 311},  {u'\u06A9', 602}, {u'\u06AB', 9},    {u'\u0644', 784},  {u'\u0645', 2500}, {u'\u0646', 1317},
    {u'\u0647', 482},  {u'\u0648', 931}, {u'\u064A', 236},  {u'\u067C', 230},  {u'\u0681', 84},   {u'\u0685', 407},
    {u'\u0689', 146},  {u'\u0693', 17},  {u'\u0696', 31},   {u'\u069A', 152},  {u'\u06AB', 435},  {u'\u06CC', 3},
}};

// The alphabet order of the Pashto headwords: the Arabic letters with
// Persian ones beside their neighbours, then Pashto's own.
constexpr std::u16string_view kPashtoOrder =
    u"\u0627\u0622\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F\u0630\u0631\u0632\u0698\u0633\u0634"
    u"\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9\u0644\u0645\u0646\u0647\u0648\u064A"
    u"\u067C\u0681\u0685\u0689\u0693\u0696\u069A\u06AB\u06BC\u06CC\u06CD\u06D0";

// Entry lengths that add up to the shape exactly. `fixed` lengths stay as
// given; one other entry gets the longest length; the rest are spread
// around the mean and then nudged one by one until the total is exact.
std::vector<std::size_t> lengthsFor(Random& random, const ListShape& shape, std::size_t shortest,
                                    const std::vector<std::pair<std::size_t, std::size_t>>& fixed)
{
    std::vector<std::size_t> lengths(shape.entries);
    std::vector<bool> adjustable(shape.entries, true);
    for (const auto& [index, length] : fixed) {
        lengths[index] = length;
        adjustable[index] = false;
    }
    const std::size_t mean = shape.characters / shape.entries;
    const std::size_t spread = std::min(mean - shortest, shape.longest - mean);
    for (std::size_t i = 0; i < shape.entries; ++i) {
        // The mean of two draws: lengths near the mean are the common ones.
        // Two statements, so that the draws come in the same order on every compiler.
        if (adjustable[i]) {
            const std::size_t first = random.between(mean - spread, mean + spread);
            lengths[i] = (first + random.between(mean - spread, mean + spread)) / 2;
        }
    }
    std::size_t longestAt = random.between(0, shape.entries - 1);
    while (!adjustable[longestAt])
        longestAt = (longestAt + 1) % shape.entries;
    lengths[longestAt] = shape.longest;
    adjustable[longestAt] = false;

    std::size_t total = 0;
    for (std::size_t length : lengths)
        total += length;
    while (total != shape.characters) {
        const std::size_t i = random.between(0, shape.entries - 1);
        if (!adjustable[i])
            continue;
        if (total < shape.characters && lengths[i] < shape.longest - 1) {
            ++lengths[i];
            ++total;
        } else if (total > shape.characters && lengths[i] > shortest) {
            --lengths[i];
            --total;
        }
    }
    return lengths;
}

// Words of `letters` separated by `separator`s, cut to exactly `length`.
std::u16string wordsOfLength(Random& random, std::size_t length, std::u16string_view letters, std::u16string_view blank,
                             std::u16string_view senseBreak)
{
    std::u16string text;
    while (text.size() < length) {
        const std::size_t word = random.between(2, 9);
        for (std::size_t i = 0; i < word; ++i)
            text.push_back(random.pick(letters));
        text += random.chance(2500) ? senseBreak : blank;
    }
    text.resize(length);
    return text;
}

std::u16string englishHeadword(Random& random, std::size_t length)
{
    std::u16string word(1, static_cast<char16_t>(random.pick(kEnglishInitials) - u'a' + u'A'));
    while (word.size() < length) {
        // A few headwords are phrases or hyphenated, as in a real dictionary.
        if (word.size() >= 3 && word.size() + 2 <= length && random.chance(400))
            word.push_back(random.chance(3500) ? u'-' : u' ');
        else
            word.push_back(random.pick(kEnglishLetters));
    }
    return word;
}

std::u16string pashtoHeadword(Random& random, char16_t initial, std::size_t length)
{
    std::u16string word(1, initial);
    const bool trailingBlank = length >= 3 && random.chance(1300);
    while (word.size() + (trailingBlank ? 1 : 0) < length) {
        if (word.size() >= 3 && word.size() + 2 <= length && random.chance(1000))
            word.push_back(u' ');
        else
            word.push_back(random.pick(kPashtoLetters));
    }
    if (trailingBlank)
        word.push_back(u' ');
    return word;
}

// Blank before other characters before letters; letters in `alphabet`
// order (case folded), or by code point when `alphabet` is empty.
int sortKey(char16_t c, std::u16string_view alphabet)
{
    if (c == u' ')
        return 0;
    const char16_t folded = foldCase(c);
    if (alphabet.empty())
        return (folded >= u'a' && folded <= u'z') || folded >= 0xC0 ? 0x20000 + folded : 0x10000 + folded;
    const std::size_t rank = alphabet.find(c);
    return rank == std::u16string_view::npos ? 0x10000 + c : 0x20000 + static_cast<int>(rank);
}

void sortList(WordList::iterator first, WordList::iterator last, std::u16string_view alphabet)
{
    std::sort(first, last, [alphabet](const std::u16string& a, const std::u16string& b) {
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            const int keyA = sortKey(a[i], alphabet);
            const int keyB = sortKey(b[i], alphabet);
            if (keyA != keyB)
                return keyA < keyB;
        }
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
}

WordList englishHeadwords(Random& random)
{
    const ListShape& shape = kFullScaleEword;
    // Every letter is a headword of its own.
    std::vector<std::pair<std::size_t, std::size_t>> fixed;
    for (std::size_t letter = 0; letter < 26; ++letter)
        fixed.push_back({letter, 1});
    const auto lengths = lengthsFor(random, shape, 2, fixed);
    WordList list(shape.entries);
    for (std::size_t i = 0; i < shape.entries; ++i)
        list[i] = i < 26 ? std::u16string(1, static_cast<char16_t>(u'A' + i)) : englishHeadword(random, lengths[i]);
    // The few letters beyond ASCII that English headwords borrow.
    constexpr std::u16string_view kBorrowed = u"\u00E0\u00E7\u00EF\u2019\u00E7\u00EF";
    for (char16_t borrowed : kBorrowed) {
        std::u16string& entry = list[random.between(26, shape.entries - 1)];
        entry[random.between(1, entry.size() - 1)] = borrowed;
    }
    sortList(list.begin(), list.end(), {});
    return list;
}

WordList pashtoHeadwords(Random& random)
{
    const ListShape& shape = kFullScalePword;
    std::vector<std::pair<std::size_t, std::size_t>> fixed;
    std::size_t start = 0;
    for (const auto& [letter, size] : kPashtoGroups) {
        fixed.push_back({start, 1});
        start += size;
    }
    const auto lengths = lengthsFor(random, shape, 2, fixed);
    WordList list(shape.entries);
    start = 0;
    for (const auto& [letter, size] : kPashtoGroups) {
        list[start] = std::u16string(1, letter);
        for (std::size_t i = start + 1; i < start + size; ++i)
            list[i] = pashtoHeadword(random, letter, lengths[i]);
        sortList(list.begin() + static_cast<std::ptrdiff_t>(start + 1),
                 list.begin() + static_cast<std::ptrdiff_t>(start + size), kPashtoOrder);
        start += size;
    }
    return list;
}

WordList pashtoMeanings(Random& random)
{
    const ListShape& shape = kFullScalePmean;
    // Three meanings are empty.
    const std::vector<std::pair<std::size_t, std::size_t>> fixed{
        {shape.entries / 4, 0}, {shape.entries / 2, 0}, {shape.entries - 200, 0}};
    const auto lengths = lengthsFor(random, shape, 2, fixed);
    WordList list(shape.entries);
    for (std::size_t i = 0; i < shape.entries; ++i) {
        const std::size_t length = lengths[i];
        // Most meanings end in a full stop and a blank.
        const bool fullStop = length >= 4 && random.chance(7200);
        list[i] = wordsOfLength(random, fullStop ? length - 2 : length, kPashtoLetters, u" ", u"\u060C ");
        if (fullStop)
            list[i] += u". ";
    }
    return list;
}

WordList englishMeanings(Random& random)
{
    const ListShape& shape = kFullScaleEmean;
    const auto lengths = lengthsFor(random, shape, 2, {});
    WordList list(shape.entries);
    for (std::size_t i = 0; i < shape.entries; ++i) {
        list[i] = wordsOfLength(random, lengths[i], kEnglishLetters, u" ", u", ");
        if (random.chance(180)) {
            for (auto& c : list[i])
                c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
        }
    }
    return list;
}

}  // namespace

Dictionary makeFullScaleDictionary(std::uint64_t seed)
{
    Random random(seed);
    Dictionary dictionary;
    dictionary.eword = englishHeadwords(random);
    dictionary.pmean = pashtoMeanings(random);
    dictionary.pword = pashtoHeadwords(random);
    dictionary.emean = englishMeanings(random);
    return dictionary;
}

Dictionary makeScaledDictionary(int times)
{
    Dictionary dictionary;
    for (int seed = 1; seed <= times; ++seed) {
        Dictionary part = makeFullScaleDictionary(static_cast<std::uint64_t>(seed));
        for (auto [to, from] : {std::pair{&dictionary.eword, &part.eword}, std::pair{&dictionary.pmean, &part.pmean},
                                std::pair{&dictionary.pword, &part.pword}, std::pair{&dictionary.emean, &part.emean}})
            to->insert(to->end(), std::make_move_iterator(from->begin()), std::make_move_iterator(from->end()));
    }
    return dictionary;
}

}  // namespace varkelo

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/KeyMap.h"
#include "core/LayoutKeyCodes.h"

using namespace varkelo;

namespace {

std::size_t placeOf(std::uint16_t usCode)
{
    for (std::size_t place = 0; place < UnshiftedKeyMap.size(); ++place)
        if (UnshiftedKeyMap[place].keyCode == usCode)
            return place;
    ADD_FAILURE() << "no place has the US code " << usCode;
    return 0;
}

KeyPlaceLetters usLetters()
{
    KeyPlaceLetters letters{};
    for (std::size_t place = 0; place < letters.size(); ++place) {
        const std::uint16_t code = UnshiftedKeyMap[place].keyCode;
        letters[place] = code >= 'A' && code <= 'Z' ? static_cast<char>(code) : 0;
    }
    return letters;
}

KeyPlaceCodes usCodes()
{
    KeyPlaceCodes codes{};
    for (std::size_t place = 0; place < codes.size(); ++place)
        codes[place] = UnshiftedKeyMap[place].keyCode;
    return codes;
}

// What a layout writes on some US places, as {US code of the place, letter or 0}.
using Renaming = std::vector<std::pair<std::uint16_t, char>>;
// The code some places take, as {US code of the place, code}.
using Codes = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

struct LayoutCase {
    const char* name;
    bool latin;
    Renaming renamed;
    Codes expected;
};

const std::vector<LayoutCase> kLayouts = {
    {"US", true, {}, {}},
    {"Cyrillic or Arabic letters everywhere", false, {}, {}},
    {"QWERTZ", true, {{'Y', 'Z'}, {'Z', 'Y'}}, {{'Y', 'Z'}, {'Z', 'Y'}}},
    {"AZERTY",
     true,
     {{'A', 'Q'}, {'Q', 'A'}, {'W', 'Z'}, {'Z', 'W'}, {0xBA, 'M'}, {'M', 0}},
     {{'A', 'Q'}, {'Q', 'A'}, {'W', 'Z'}, {'Z', 'W'}, {0xBA, 'M'}, {'M', 0xBA}}},
    {"a letter named twice counts at its first place", true, {{'B', 'A'}}, {{'A', 'A'}, {'B', 'B'}}},
};

}  // namespace

TEST(LayoutKeyCodes, LettersFollowTheLayoutAndTheOtherKeysTheUsPlaces)
{
    for (const LayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        KeyPlaceLetters letters = layout.latin ? usLetters() : KeyPlaceLetters{};
        for (const auto& [place, letter] : layout.renamed)
            letters[placeOf(place)] = letter;
        KeyPlaceCodes expected = usCodes();
        for (const auto& [place, code] : layout.expected)
            expected[placeOf(place)] = code;
        EXPECT_EQ(keyCodesOnLayout(letters), expected);
    }
}

// Dvorak moves letters onto punctuation keys and punctuation onto letter
// keys: every named key keeps its letter and no code is lost or doubled.
TEST(LayoutKeyCodes, EveryCodeStaysReachableWhenLettersMoveFarAway)
{
    const std::string usRows = "QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,./";
    const std::string dvorakRows = "',.PYFGCRL/=AOEUIDHTNS-;QJKXBMWVZ";
    const auto usCodeOf = [](char c) -> std::uint16_t {
        switch (c) {
        case '[': return 0xDB;
        case ']': return 0xDD;
        case ';': return 0xBA;
        case '\'': return 0xDE;
        case ',': return 0xBC;
        case '.': return 0xBE;
        case '/': return 0xBF;
        default: return static_cast<std::uint16_t>(c);
        }
    };
    KeyPlaceLetters letters{};
    for (std::size_t i = 0; i < usRows.size(); ++i) {
        const char named = dvorakRows[i];
        letters[placeOf(usCodeOf(usRows[i]))] = named >= 'A' && named <= 'Z' ? named : 0;
    }
    const KeyPlaceCodes codes = keyCodesOnLayout(letters);
    const std::set<std::uint16_t> distinct(codes.begin(), codes.end());
    const KeyPlaceCodes all = usCodes();
    EXPECT_EQ(distinct, std::set<std::uint16_t>(all.begin(), all.end()));
    for (std::size_t place = 0; place < letters.size(); ++place) {
        if (letters[place] != 0) {
            EXPECT_EQ(codes[place], static_cast<std::uint16_t>(letters[place])) << "place " << place;
        }
    }
}

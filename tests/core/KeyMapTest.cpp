#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "core/KeyMap.h"

using namespace varkelo;

namespace {

std::vector<std::uint16_t> keysOf(const std::array<KeyMapEntry, 47>& table)
{
    std::vector<std::uint16_t> keys;
    for (const auto& entry : table)
        keys.push_back(entry.keyCode);
    return keys;
}

}  // namespace

TEST(KeyMap, BothTablesHoldTheDigitsLettersAndElevenUsPunctuationKeys)
{
    std::vector<std::uint16_t> expected;
    for (std::uint16_t code = 0x30; code <= 0x39; ++code)
        expected.push_back(code);
    for (std::uint16_t code = 0x41; code <= 0x5A; ++code)
        expected.push_back(code);
    for (std::uint16_t code : {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE})
        expected.push_back(code);
    EXPECT_EQ(keysOf(UnshiftedKeyMap), expected);
    EXPECT_EQ(keysOf(ShiftedKeyMap), expected);
}

TEST(KeyMap, TheNinetyFourEntriesAreDifferentCharactersOfTheBasicPlane)
{
    std::set<char16_t> seen;
    for (const auto* table : {&UnshiftedKeyMap, &ShiftedKeyMap}) {
        for (const auto& entry : *table) {
            EXPECT_NE(entry.character, u'\0') << entry.keyCode;
            EXPECT_FALSE(entry.character >= 0xD800 && entry.character <= 0xDFFF) << entry.keyCode;
            seen.insert(entry.character);
        }
    }
    EXPECT_EQ(seen.size(), 94u);
    // Pashto words use these, yet no key types them.
    EXPECT_EQ(seen.count(u'\u06CC'), 0u);
    EXPECT_EQ(seen.count(u'\u0643'), 0u);
}

TEST(KeyMap, TheDigitRowTypesExtendedArabicIndicDigits)
{
    for (std::uint16_t key = 0x30; key <= 0x39; ++key)
        EXPECT_EQ(pashtoCharacterFor(key, false), char16_t(u'\u06F0' + (key - 0x30))) << key;
}

TEST(KeyMap, EightShiftedLettersTypeCombiningDiacritics)
{
    const std::pair<char, char16_t> diacritics[] = {
        {'E', u'\u064D'}, {'I', u'\u0651'}, {'Q', u'\u0652'}, {'R', u'\u064B'},
        {'T', u'\u064F'}, {'U', u'\u064E'}, {'W', u'\u064C'}, {'Y', u'\u0650'},
    };
    for (const auto& [letter, mark] : diacritics)
        EXPECT_EQ(pashtoCharacterFor(std::uint16_t(letter), true), mark) << letter;
    int marks = 0;
    for (const auto& entry : ShiftedKeyMap)
        marks += entry.character >= 0x064B && entry.character <= 0x0652;
    for (const auto& entry : UnshiftedKeyMap)
        marks += entry.character >= 0x064B && entry.character <= 0x0652;
    EXPECT_EQ(marks, 8);
}

TEST(KeyMap, NineEntriesKeepTheCharacterOfTheUsLayout)
{
    // What a US keyboard types on the 47 keys, in the tables' order.
    const std::pair<const std::array<KeyMapEntry, 47>*, std::string_view> layouts[] = {
        {&UnshiftedKeyMap, "0123456789abcdefghijklmnopqrstuvwxyz;=,-./`[\\]'"},
        {&ShiftedKeyMap, ")!@#$%^&*(ABCDEFGHIJKLMNOPQRSTUVWXYZ:+<_>?~{|}\""},
    };
    std::set<std::pair<std::uint16_t, bool>> same;
    for (const auto& [table, us] : layouts) {
        ASSERT_EQ(us.size(), table->size());
        for (std::size_t i = 0; i < us.size(); ++i)
            if ((*table)[i].character == char16_t(us[i]))
                same.insert({(*table)[i].keyCode, table == &ShiftedKeyMap});
    }
    const std::set<std::pair<std::uint16_t, bool>> expected = {
        {0xBB, false}, {0xBF, false}, {0xDC, false}, {0x30, true}, {0x31, true},
        {0x34, true},  {0x39, true},  {0xBA, true},  {0xBB, true},
    };
    EXPECT_EQ(same, expected);
}

struct MappedKey {
    std::uint16_t keyCode;
    bool shiftDown;
    char16_t character;
};

class KeyMapEntries : public testing::TestWithParam<MappedKey> {};

TEST_P(KeyMapEntries, KeyTypesItsEntry)
{
    const MappedKey& key = GetParam();
    EXPECT_EQ(pashtoCharacterFor(key.keyCode, key.shiftDown), key.character);
}

INSTANTIATE_TEST_SUITE_P(RepresentativeKeys, KeyMapEntries,
                         testing::Values(MappedKey{0x41, false, u'\u0634'}, MappedKey{0x41, true, u'\u069A'},
                                         MappedKey{0x42, false, u'\u0630'}, MappedKey{0x42, true, u'\u200C'},
                                         MappedKey{0x44, false, u'\u064A'}, MappedKey{0x44, true, u'\u0649'},
                                         MappedKey{0x5A, false, u'\u06CD'}, MappedKey{0x58, false, u'\u06D0'},
                                         MappedKey{0x32, true, u'\u2018'}, MappedKey{0x35, true, u'\u066A'},
                                         MappedKey{0xBA, false, u'\u06A9'}, MappedKey{0xBA, true, u':'},
                                         MappedKey{0xBD, false, u'\u017E'}, MappedKey{0xBD, true, u'\u0640'},
                                         MappedKey{0xC0, false, u'\u00A0'}, MappedKey{0xC0, true, u'\u00F7'},
                                         MappedKey{0xDE, false, u'\u06AB'}, MappedKey{0xDE, true, u'\u061B'},
                                         MappedKey{0xBF, true, u'\u061F'}, MappedKey{0xDB, true, u'['}),
                         [](const testing::TestParamInfo<MappedKey>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "key%02X%s", info.param.keyCode,
                                           info.param.shiftDown ? "Shift" : "");
                             return std::string(name);
                         });

class UnmappedKeys : public testing::TestWithParam<std::uint16_t> {};

TEST_P(UnmappedKeys, HaveNoEntryWithOrWithoutShift)
{
    EXPECT_EQ(pashtoCharacterFor(GetParam(), false), std::nullopt);
    EXPECT_EQ(pashtoCharacterFor(GetParam(), true), std::nullopt);
}

// No key yet, Backspace, Tab, Enter, Escape, Space, the keypad digits and
// operators, the extra key of 102-key keyboards, and the codes next to the
// mapped ranges.
INSTANTIATE_TEST_SUITE_P(OtherKeys, UnmappedKeys,
                         testing::Values(0x00, 0x08, 0x09, 0x0D, 0x1B, 0x20, 0x2F, 0x3A, 0x40, 0x5B, 0x60, 0x61, 0x69,
                                         0x6A, 0x6B, 0x6D, 0x6E, 0x6F, 0xB9, 0xC1, 0xDA, 0xDF, 0xE2, 0xFFFF));

#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace varkelo {

// One key of the Pashto map: the Windows virtual-key code of a key of the
// US layout and the one UTF-16 code unit it types.
struct KeyMapEntry {
    std::uint16_t keyCode;
    char16_t character;
};

// The 47 mapped keys: digits 0-9, letters A-Z and the eleven US punctuation
// keys, without and with Shift. The two tables list the keys in the same order.
extern const std::array<KeyMapEntry, 47> UnshiftedKeyMap;
extern const std::array<KeyMapEntry, 47> ShiftedKeyMap;

// What the key types in Pashto with Shift up or down; nothing for a key
// that has no entry.
std::optional<char16_t> pashtoCharacterFor(std::uint16_t keyCode, bool shiftDown);

}  // namespace varkelo

#pragma once

#include <cstdint>

class QKeyEvent;

namespace varkelo {

// Windows virtual-key codes of the keys the program tells apart.
namespace vk {
constexpr std::uint16_t Return = 0x0D;
constexpr std::uint16_t Up = 0x26;
constexpr std::uint16_t Down = 0x28;
}  // namespace vk

// The Windows virtual-key code of a key event, taken from the physical key
// where the platform reports it (X11, Wayland, Windows): the 47 keys of the Pashto
// map keep their US codes on every layout, except that letters follow a
// layout that names the key with a Latin letter (QWERTZ, AZERTY), and the
// extra key of 102-key keyboards is 0xE2. Elsewhere the key as the active
// layout names it: a letter key is its letter whatever Shift or Caps Lock
// do, both characters of a US punctuation key give that key's code. Keypad
// keys never give the code of a main-block key. 0 when the key has no code
// we use.
std::uint16_t virtualKeyOf(const QKeyEvent& event);

// The modifier keys held at a key-down, read from the event itself. AltGr
// counts as Ctrl and Alt together, as Windows reports it; Caps Lock and
// Num Lock are not modifiers here.
struct KeyState {
    bool shiftDown = false;
    bool ctrlDown = false;
    bool altDown = false;
};
KeyState keyStateOf(const QKeyEvent& event);

// Alt without Ctrl: a system key, which types nothing into a text box.
bool isSystemKey(const KeyState& state);

}  // namespace varkelo

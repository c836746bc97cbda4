#include "platform/input/VirtualKey.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

#include "core/LayoutKeyCodes.h"
#ifdef VARKELO_X11_LAYOUT
#include "platform/input/X11LayoutLetters.h"
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace varkelo {
namespace {

// The Linux input (evdev) codes of the 47 keys of the Pashto map, in the
// order of the map's tables: digits 0-9, letters A-Z, then ; = , - . / `
// [ \ ] '.
constexpr std::array<std::uint8_t, 47> kEvdevPlaces = {
    11, 2,  3,  4,  5,  6,  7,  8,  9,  10,                                          // 0-9
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20,  // A-T
    22, 47, 17, 45, 21, 44,                                                          // U-Z
    39, 13, 51, 12, 52, 53, 41, 26, 43, 27, 40,                                      // punctuation
};
// The extra key of 102-key keyboards, between left Shift and Z.
constexpr int kEvdevExtraKey = 86;
constexpr std::uint16_t kExtraKeyCode = 0xE2;
// X11 and Wayland number keys as XKB does: the evdev code plus 8.
constexpr quint32 kXkbKeycodeOffset = 8;

// The evdev code of the physical key, on the platforms that report it.
std::optional<int> evdevCodeOf(const QKeyEvent& event)
{
    const QString platform = QGuiApplication::platformName();
#ifdef Q_OS_WIN
    // Windows reports the key's set-1 scan code, which in the main block is
    // the evdev code; extended keys (arrows, the keypad's Enter) carry 0x100.
    if (platform == QLatin1String("windows")) {
        const quint32 scanCode = event.nativeScanCode();
        if (scanCode == 0 || scanCode > 0xFF)
            return std::nullopt;
        return static_cast<int>(scanCode);
    }
#endif
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return std::nullopt;
    if (event.nativeScanCode() <= kXkbKeycodeOffset)
        return std::nullopt;
    return static_cast<int>(event.nativeScanCode() - kXkbKeycodeOffset);
}

std::optional<std::size_t> placeOfEvdevCode(int code)
{
    const auto found = std::find(kEvdevPlaces.begin(), kEvdevPlaces.end(), code);
    if (found == kEvdevPlaces.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - kEvdevPlaces.begin());
}

// The Latin letters the active layout writes on the 47 keys. Where the
// whole layout cannot be read (Wayland), the pressed key's own name stands
// in: letters then still follow the layout, but a US letter key that the
// layout gives a sign keeps its letter's code.
KeyPlaceLetters layoutLetters(const QKeyEvent& event, std::size_t pressedPlace)
{
#ifdef VARKELO_X11_LAYOUT
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        std::array<std::uint8_t, 47> keycodes{};
        for (std::size_t place = 0; place < keycodes.size(); ++place)
            keycodes[place] = static_cast<std::uint8_t>(kEvdevPlaces[place] + kXkbKeycodeOffset);
        // X11 reports the active keyboard group in bits 13 and 14 of the key's state.
        const unsigned group = (event.nativeModifiers() >> 13) & 3;
        if (const auto letters = x11LayoutLetters(keycodes, group))
            return *letters;
    }
#endif
#ifdef Q_OS_WIN
    // The active layout's key code for each place tells its letters.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        const HKL layout = ::GetKeyboardLayout(0);
        KeyPlaceLetters letters{};
        for (std::size_t place = 0; place < letters.size(); ++place) {
            const UINT code = ::MapVirtualKeyExW(kEvdevPlaces[place], MAPVK_VSC_TO_VK, layout);
            if (code >= 'A' && code <= 'Z')
                letters[place] = static_cast<char>(code);
        }
        return letters;
    }
#endif
    KeyPlaceLetters letters{};
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        letters[pressedPlace] = static_cast<char>('A' + (key - Qt::Key_A));
    return letters;
}

// The US punctuation keys, each reached by either of its two characters.
std::uint16_t punctuationKey(int key)
{
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
    }
}

// Shift turns the digit keys into these on a US keyboard.
std::uint16_t shiftedDigitKey(int key)
{
    switch (key) {
    case Qt::Key_ParenRight: return 0x30;
    case Qt::Key_Exclam: return 0x31;
    case Qt::Key_At: return 0x32;
    case Qt::Key_NumberSign: return 0x33;
    case Qt::Key_Dollar: return 0x34;
    case Qt::Key_Percent: return 0x35;
    case Qt::Key_AsciiCircum: return 0x36;
    case Qt::Key_Ampersand: return 0x37;
    case Qt::Key_Asterisk: return 0x38;
    case Qt::Key_ParenLeft: return 0x39;
    default: return 0;
    }
}

std::uint16_t keypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(0x60 + (key - Qt::Key_0));  // VK_NUMPAD0..9
    switch (key) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_End: return 0x23;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Clear: return 0x0C;
    default: return 0;
    }
}

std::uint16_t controlKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 0x12;
    case Qt::Key_CapsLock: return 0x14;
    default: return 0;
    }
}

// Keys that write no character of the map: keypad, function and control keys.
std::uint16_t nonCharacterKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        return keypadKey(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::uint16_t>(0x70 + (key - Qt::Key_F1));
    return controlKey(key);
}

// Where the physical key is unknown, its code as the key is named, read
// the way the US layout names its keys.
std::uint16_t namedKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        return keypadKey(key);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::uint16_t>(key);  // Qt and Windows agree on these
    if (const auto code = punctuationKey(key))
        return code;
    if (const auto code = shiftedDigitKey(key))
        return code;
    return nonCharacterKey(event);
}

}  // namespace

std::uint16_t virtualKeyOf(const QKeyEvent& event)
{
    const auto evdev = evdevCodeOf(event);
    if (!evdev)
        return namedKey(event);
    // The physical key decides, never the character the layout gives it.
    if (const auto place = placeOfEvdevCode(*evdev))
        return keyCodesOnLayout(layoutLetters(event, *place))[*place];
    if (*evdev == kEvdevExtraKey)
        return kExtraKeyCode;
    return nonCharacterKey(event);
}

bool isSystemKey(const KeyState& state) { return state.altDown && !state.ctrlDown; }

KeyState keyStateOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // X11 reports AltGr (ISO_Level3_Shift or Mode_switch) as the group switch.
    const bool altGr = modifiers.testFlag(Qt::GroupSwitchModifier);
    KeyState state;
    state.shiftDown = modifiers.testFlag(Qt::ShiftModifier);
    state.ctrlDown = modifiers.testFlag(Qt::ControlModifier) || altGr;
    state.altDown = modifiers.testFlag(Qt::AltModifier) || altGr;
    return state;
}

}  // namespace varkelo

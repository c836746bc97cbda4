#pragma once

#include <QKeyCombination>
#include <QString>

#include <cstdint>

namespace varkelo {

// The keys a global shortcut may use, named the ways the desktop names
// them: X key symbols for the X11 key grab, the desktop portal's
// trigger text, and the key's place on a US keyboard for a
// layout that has no such symbol anywhere (a Russian layout's letters).
class ShortcutKeys {
public:
    // The X key symbol of `key` (letters as their lower-case symbol); 0
    // for keys a shortcut cannot use (modifiers alone, unknown keys).
    static std::uint32_t keysymOf(Qt::Key key);

    // The X keycode of the key that carries `key` on a US (evdev, pc105)
    // keyboard; 0 when it has no fixed place there.
    static std::uint8_t usKeycodeOf(Qt::Key key);

    // "CTRL+ALT+w": modifiers and the xkbcommon key name joined by '+';
    // empty for keys keysymOf refuses.
    static QString portalTrigger(QKeyCombination combination);

    // Whether a desktop-wide grab of `combination` leaves typing alone: it
    // needs Ctrl, Alt or Meta, except on the function keys.
    static bool isGlobalShortcut(QKeyCombination combination);
};

}  // namespace varkelo

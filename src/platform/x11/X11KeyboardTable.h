#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <span>
#include <vector>

namespace varkelo {

class X11Connection;

// The X server's keyboard as the program reads it: the key symbols on
// each keycode and the keycodes on each modifier. Typing and the global
// shortcut both read this one table, so they never disagree on the layout.
// It is asked of the server on first use and kept until the server
// announces a new keyboard or a changed map (setxkbmap, xmodmap, a layout
// switched in the desktop's settings); the next read after that asks again.
class X11KeyboardTable final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The table of the application's X connection, owned by the
    // application; null where the program does not run on X11.
    static X11KeyboardTable* ofApplication();

    // The symbols on `keycode`: the first two groups side by side, each
    // unshifted and shifted, then the others. Empty when the keycode is
    // outside the server's range or the server does not answer.
    std::span<const std::uint32_t> symbolsOf(std::uint8_t keycode);
    // The keycodes on modifier `index`: 0 Shift, 1 Lock, 2 Control, 3 to 7
    // Mod1 to Mod5. Zeros stand for unused places.
    std::span<const std::uint8_t> modifierKeycodes(unsigned index);
    std::uint8_t firstKeycode() const;
    std::uint8_t lastKeycode() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The server announced a change; the table reads it anew when next asked.
    void changed();

private:
    explicit X11KeyboardTable(X11Connection& connection);

    bool announcesChange(const void* event) const;
    void fetch();

    X11Connection& connection_;
    bool stale_ = true;
    unsigned symbolsPerKeycode_ = 0;
    std::vector<std::uint32_t> symbols_;
    unsigned keycodesPerModifier_ = 0;
    std::vector<std::uint8_t> modifiers_;
};

}  // namespace varkelo

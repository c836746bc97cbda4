#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <span>
#include <vector>

struct xcb_connection_t;

namespace varkelo {

// The X server's core keyboard mapping, keycode by keycode. Every key
// press reads it, so it is asked of the server once and kept until the
// server announces a new keyboard or a changed map (setxkbmap, xmodmap, a
// layout switched in the desktop's settings); the next read after that asks
// again, so a change counts from the first key pressed after it.
class X11KeyboardMapping final : public QObject, public QAbstractNativeEventFilter {
public:
    // The mapping of the application's X connection, made on first use and
    // owned by the application; null when the program does not run on X11.
    static X11KeyboardMapping* ofApplication();

    // The key symbols on `keycode`, group by group, each unshifted and
    // shifted; empty when the keycode is outside the server's range or the
    // server does not answer.
    std::span<const std::uint32_t> symbolsOf(std::uint8_t keycode);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit X11KeyboardMapping(xcb_connection_t* connection);

    bool announcesChange(const void* event) const;
    void fetch();

    xcb_connection_t* connection_;
    std::uint8_t xkbFirstEvent_ = 0;
    bool xkbPresent_ = false;
    bool stale_ = true;
    std::uint8_t firstKeycode_ = 0;
    unsigned symbolsPerKeycode_ = 0;
    std::vector<std::uint32_t> symbols_;
};

}  // namespace varkelo

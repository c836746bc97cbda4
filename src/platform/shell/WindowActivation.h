#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace varkelo {

// Brings a top-level window to the front with the keyboard focus for a
// request made elsewhere (a second process, a global shortcut), which
// desktops allow only with proof of the user's action behind it:
// - X11: _NET_ACTIVE_WINDOW from an application, stamped with the time in
//   the request's startup id ("..._TIME<n>"), else with the server's time
//   now, and that time as the window's _NET_WM_USER_TIME. A window that was
//   hidden is asked for once it is mapped, for the window manager ignores
//   windows it does not manage yet. Where no window manager runs or none
//   handles _NET_ACTIVE_WINDOW, the input focus is set directly.
// - Wayland: the token is an XDG activation token, which Qt's xdg-shell
//   takes from XDG_ACTIVATION_TOKEN when the window asks to be activated.
// - Elsewhere: Qt's own activation.
class WindowActivation {
public:
    // Shows `window` (restored if minimized, at its place), raises it and
    // asks for the focus with `activationToken`, which may be empty.
    static void activate(QWidget& window, const QString& activationToken);

    // The X server time a startup id carries after "_TIME"; none when it
    // has no such part or the number is not a 32-bit time.
    static std::optional<std::uint32_t> timeOfStartupId(const QString& startupId);
};

}  // namespace varkelo

#include "platform/shell/WindowActivation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#ifdef VARKELO_X11_LAYOUT
#include <xcb/xcb.h>

#include <vector>

#include "platform/x11/X11Connection.h"
#endif

namespace varkelo {
namespace {

// Qt's X11 back-end keeps a window that lost the focus by hiding as the
// focus window for a moment, in case a FocusIn follows. Shown again within
// that moment, the window's FocusIn finds it focused already and is not
// passed on, while its widgets forgot their active window at the hide: the
// window has the keyboard for the X server but not for its widgets, and a
// key typed goes nowhere. Where Qt still holds the window as focused, its
// widgets are told so.
void keepWidgetsActiveWithWindow(QWidget& window)
{
    if (QGuiApplication::focusWindow() == window.windowHandle() && QApplication::activeWindow() != &window) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&window);
        QT_WARNING_POP
    }
}

#ifdef VARKELO_X11_LAYOUT
// A window the window manager has not mapped yet is not its to activate;
// one that never maps must not keep the request alive for long.
constexpr int kMapWaitMs = 3000;
// A message from an application, as opposed to a pager (2) or an old client (0).
constexpr std::uint32_t kSourceApplication = 1;

void requestFocus(QWidget& window, std::uint32_t time)
{
    X11Connection* x11 = X11Connection::ofApplication();
    if (!x11)
        return;
    xcb_connection_t* c = x11->get();
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (time == XCB_CURRENT_TIME)
        time = X11Connection::serverTime();
    // Qt keeps the user time on a window of its own when it names one.
    const std::vector<std::uint32_t> timeWindow =
        x11->property(id, x11->atom("_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeWindow.empty() ? id : timeWindow.front(),
                        x11->atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &time);
    if (x11->windowManagerSupports("_NET_ACTIVE_WINDOW")) {
        const xcb_atom_t activeWindow = x11->atom("_NET_ACTIVE_WINDOW");
        const std::vector<std::uint32_t> active = x11->property(x11->root(), activeWindow, XCB_ATOM_WINDOW);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = activeWindow;
        message.data.data32[0] = kSourceApplication;
        message.data.data32[1] = time;
        message.data.data32[2] = active.empty() ? 0 : active.front();
        xcb_send_event(c, 0, x11->root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    } else {
        // No window manager to ask: the focus is ours to set, at the server's
        // time now. A key press's time is older than its release, which ended
        // the shortcut's grab and so moved the focus; the server ignores a
        // focus request older than the last move.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, X11Connection::serverTime());
    }
    xcb_flush(c);
}

// Asks for the focus once the window is mapped (its first expose).
class FocusOnExpose final : public QObject {
public:
    FocusOnExpose(QWidget& window, std::uint32_t time) : window_(&window), time_(time)
    {
        window.windowHandle()->installEventFilter(this);
        QTimer::singleShot(kMapWaitMs, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_ && window_->windowHandle() == watched &&
            window_->windowHandle()->isExposed()) {
            keepWidgetsActiveWithWindow(*window_);
            requestFocus(*window_, time_);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::uint32_t time_;
};
#endif

}  // namespace

void WindowActivation::activate(QWidget& window, const QString& activationToken)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland") && !activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.show();
    window.raise();
    keepWidgetsActiveWithWindow(window);
#ifdef VARKELO_X11_LAYOUT
    if (platform == QLatin1String("xcb")) {
        const std::uint32_t time = timeOfStartupId(activationToken).value_or(XCB_CURRENT_TIME);
        if (window.windowHandle()->isExposed())
            requestFocus(window, time);
        else
            new FocusOnExpose(window, time);
        return;
    }
#endif
    window.activateWindow();
    // Qt takes the token in activateWindow() where the compositor has XDG
    // activation; where it has not, the token must not linger for programs
    // started later.
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

std::optional<std::uint32_t> WindowActivation::timeOfStartupId(const QString& startupId)
{
    static const QString kMarker = QStringLiteral("_TIME");
    const qsizetype at = startupId.lastIndexOf(kMarker);
    if (at < 0)
        return std::nullopt;
    const QStringView digits = QStringView(startupId).mid(at + kMarker.size());
    bool ok = false;
    const uint time = digits.toUInt(&ok);
    if (!ok || digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return time;
}

}  // namespace varkelo

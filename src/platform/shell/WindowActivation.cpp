#include "platform/shell/WindowActivation.h"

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

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace varkelo {
namespace {

#ifdef VARKELO_X11_LAYOUT
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A window the window manager has not mapped yet is not its to activate;
// one that never maps must not keep the request alive for long.
constexpr int kMapWaitMs = 3000;
// A message from an application, as opposed to a pager (2) or an old client (0).
constexpr std::uint32_t kSourceApplication = 1;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr), &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The server's time now: the stamp of a property change on a window of a
// connection of our own, whose events Qt's event queue does not take.
std::uint32_t serverTime()
{
    int screenNumber = 0;
    xcb_connection_t* own = xcb_connect(nullptr, &screenNumber);
    const auto close = qScopeGuard([own] { xcb_disconnect(own); });
    if (xcb_connection_has_error(own))
        return XCB_CURRENT_TIME;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(own));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return XCB_CURRENT_TIME;
    const xcb_window_t window = xcb_generate_id(own);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(own, 0, window, screens.data->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(own, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(own);
    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(own), &std::free}) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    }
    return XCB_CURRENT_TIME;
}

void requestFocus(QWidget& window, std::uint32_t time)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (time == XCB_CURRENT_TIME)
        time = serverTime();
    // Qt keeps the user time on a window of its own when it names one.
    const std::vector<std::uint32_t> timeWindow = property(c, id, atom(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeWindow.empty() ? id : timeWindow.front(),
                        atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &time);
    const xcb_atom_t activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
    const std::vector<std::uint32_t> supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), activeWindow) != supported.end()) {
        const std::vector<std::uint32_t> active = property(c, root, activeWindow, XCB_ATOM_WINDOW);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = activeWindow;
        message.data.data32[0] = kSourceApplication;
        message.data.data32[1] = time;
        message.data.data32[2] = active.empty() ? 0 : active.front();
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    } else {
        // No window manager to ask: the focus is ours to set.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, time);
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

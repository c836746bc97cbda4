#include "platform/shell/X11Window.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

#include "platform/x11/X11Connection.h"

namespace varkelo {
namespace {

// A window manager answers within a few event-loop turns; one that never
// does must not hold the program's start up for long.
constexpr int kAnswerWaitMs = 1500;

}  // namespace

QMargins X11Window::FrameExtents(QWidget& window)
{
    window.winId();
    const QMargins known = window.windowHandle()->frameMargins();
    X11Connection* x11 = X11Connection::ofApplication();
    if (!x11 || window.isVisible() || !known.isNull() || !x11->windowManagerSupports("_NET_REQUEST_FRAME_EXTENTS"))
        return known;
    xcb_connection_t* c = x11->get();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t extents = x11->atom("_NET_FRAME_EXTENTS");

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = x11->atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, x11->root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // The answer is a property on the window; its change event belongs to
    // Qt's event queue, so the property is read until it is there.
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (!deadline.hasExpired()) {
        const std::vector<uint32_t> sides = x11->property(id, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4)
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                            static_cast<int>(sides[3]));
        QThread::msleep(2);
    }
    return known;
}

void X11Window::SkipTaskbar(QWidget& window)
{
    X11Connection* x11 = X11Connection::ofApplication();
    if (!x11)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = x11->atom("_NET_WM_STATE");
    const xcb_atom_t skip = x11->atom("_NET_WM_STATE_SKIP_TASKBAR");
    const std::vector<uint32_t> states = x11->property(id, state, XCB_ATOM_ATOM);
    if (std::find(states.begin(), states.end(), skip) != states.end())
        return;
    // An unmapped window states its wishes itself; Qt adds its own to them when it maps the window.
    xcb_change_property(x11->get(), XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(x11->get());
}

}  // namespace varkelo

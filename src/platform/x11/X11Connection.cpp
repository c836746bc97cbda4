#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

#include "platform/x11/X11Reply.h"

namespace varkelo {

X11Connection* X11Connection::ofApplication()
{
    // Tied to the connection it was made for: a new application has a new one.
    static std::unique_ptr<X11Connection> made;
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    if (!made || made->connection_ != connection)
        made.reset(new X11Connection(connection));
    return made.get();
}

X11Connection::X11Connection(xcb_connection_t* connection) : connection_(connection)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screens.rem; xcb_screen_next(&screens))
        roots_.push_back(screens.data->root);
    static constexpr char kXkbName[] = "XKEYBOARD";
    const X11Reply<xcb_query_extension_reply_t> xkb(xcb_query_extension_reply(
        connection_, xcb_query_extension(connection_, sizeof kXkbName - 1, kXkbName), nullptr));
    if (xkb && xkb->present)
        xkbFirstEvent_ = xkb->first_event;
}

std::uint32_t X11Connection::atom(std::string_view name)
{
    std::string key(name);
    if (const auto known = atoms_.find(key); known != atoms_.end())
        return known->second;
    const X11Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    if (!reply)
        return XCB_ATOM_NONE;  // not kept: the next call asks again
    return atoms_.emplace(std::move(key), reply->atom).first->second;
}

std::vector<std::uint32_t> X11Connection::property(std::uint32_t window, std::uint32_t name, std::uint32_t type)
{
    const X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

bool X11Connection::windowManagerSupports(std::string_view hint)
{
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> manager = property(root(), check, XCB_ATOM_WINDOW);
    if (manager.empty() || property(manager.front(), check, XCB_ATOM_WINDOW) != manager)
        return false;
    const std::vector<std::uint32_t> supported = property(root(), atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), atom(hint)) != supported.end();
}

std::uint32_t X11Connection::serverTime()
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
    while (const X11Reply<xcb_generic_event_t> event{xcb_wait_for_event(own)}) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    }
    return XCB_CURRENT_TIME;
}

}  // namespace varkelo

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct xcb_connection_t;

namespace varkelo {

// The application's X connection, as Qt's xcb platform opened it, with the
// questions several parts of the program ask of it: atoms (interned once),
// 32-bit properties, what the window manager says it handles, and the
// server's time.
class X11Connection {
public:
    // Null where the program does not run on X11 (platform "xcb").
    static X11Connection* ofApplication();

    xcb_connection_t* get() const { return connection_; }
    // The default screen's root, and every screen's.
    std::uint32_t root() const { return roots_.front(); }
    const std::vector<std::uint32_t>& roots() const { return roots_; }

    std::uint32_t atom(std::string_view name);
    // The 32-bit values of a property of `type`, or nothing when it is
    // absent or of another type or format.
    std::vector<std::uint32_t> property(std::uint32_t window, std::uint32_t name, std::uint32_t type);
    // Whether a window manager runs (its _NET_SUPPORTING_WM_CHECK window
    // names itself) and lists `hint` in _NET_SUPPORTED. A list left on the
    // root by a window manager that has gone counts for nothing.
    bool windowManagerSupports(std::string_view hint);
    // The server's time now: the stamp of a property change, asked on a
    // connection of our own so that Qt's event queue does not take it.
    // XCB_CURRENT_TIME (0) when the server cannot be reached.
    static std::uint32_t serverTime();
    // The first event code of the XKB extension, 0 without it.
    std::uint8_t xkbFirstEvent() const { return xkbFirstEvent_; }

private:
    explicit X11Connection(xcb_connection_t* connection);

    xcb_connection_t* connection_;
    std::vector<std::uint32_t> roots_;
    std::uint8_t xkbFirstEvent_ = 0;
    std::unordered_map<std::string, std::uint32_t> atoms_;
};

}  // namespace varkelo

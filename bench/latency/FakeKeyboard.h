#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace varkelo {

// Key presses sent to the X server through the XTEST extension, as if typed
// on its keyboard: they go to whichever window has the input focus.
// Errors throw std::runtime_error with what went wrong.
class FakeKeyboard {
public:
    FakeKeyboard();
    ~FakeKeyboard();
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    // The key that types `keysym` without a modifier.
    xcb_keycode_t keycodeOf(std::uint32_t keysym) const;
    // Presses and releases the key; returns the moment just before the
    // requests left for the server.
    std::chrono::steady_clock::time_point tap(xcb_keycode_t key);

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_keycode_t firstKeycode_ = 0;
    int keysymsPerKeycode_ = 0;
    std::vector<std::uint32_t> keysyms_;
};

// A keysym from its X name for the few keys a benchmark types (a single
// printable ASCII character, BackSpace, Return, Tab, Escape, Delete, space,
// Home, End, Left, Right, Up, Down), or from its number as 0x...; throws
// std::runtime_error naming the text otherwise.
std::uint32_t keysymNamed(std::string_view name);

}  // namespace varkelo

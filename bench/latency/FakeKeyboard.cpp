#include "FakeKeyboard.h"

#include <xcb/xtest.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace varkelo {

FakeKeyboard::FakeKeyboard()
{
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!extension || !extension->present)
        throw std::runtime_error("the X server has no XTEST extension to send keys with");
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    firstKeycode_ = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, firstKeycode_, count),
                                       nullptr),
        &std::free);
    if (!mapping)
        throw std::runtime_error("the X server did not give its keyboard mapping");
    keysymsPerKeycode_ = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    keysyms_.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
}

FakeKeyboard::~FakeKeyboard() { xcb_disconnect(connection_); }

// Only the first column: a keysym in another needs a modifier held, which
// would be a second key to time.
xcb_keycode_t FakeKeyboard::keycodeOf(std::uint32_t keysym) const
{
    for (std::size_t i = 0; keysymsPerKeycode_ > 0 && i < keysyms_.size(); i += keysymsPerKeycode_) {
        if (keysyms_[i] == keysym)
            return static_cast<xcb_keycode_t>(firstKeycode_ + i / keysymsPerKeycode_);
    }
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, keysym, 16).ptr;
    throw std::runtime_error("no key types keysym 0x" + std::string(hex, end) + " without a modifier");
}

std::chrono::steady_clock::time_point FakeKeyboard::tap(xcb_keycode_t key)
{
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    const auto sent = std::chrono::steady_clock::now();
    if (xcb_flush(connection_) <= 0)
        throw std::runtime_error("the connection to the X server broke");
    return sent;
}

std::uint32_t keysymNamed(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 12> kNamed{{
        {"BackSpace", 0xff08},
        {"Tab", 0xff09},
        {"Return", 0xff0d},
        {"Escape", 0xff1b},
        {"Delete", 0xffff},
        {"space", 0x20},
        {"Home", 0xff50},
        {"Left", 0xff51},
        {"Up", 0xff52},
        {"Right", 0xff53},
        {"Down", 0xff54},
        {"End", 0xff57},
    }};
    if (name.size() == 1 && name[0] > 0x20 && name[0] < 0x7f)
        return static_cast<unsigned char>(name[0]);
    for (const auto& [known, keysym] : kNamed) {
        if (name == known)
            return keysym;
    }
    if (name.starts_with("0x") && name.size() > 2) {
        std::uint32_t keysym = 0;
        const auto [end, error] = std::from_chars(name.data() + 2, name.data() + name.size(), keysym, 16);
        if (error == std::errc() && end == name.data() + name.size())
            return keysym;
    }
    throw std::runtime_error("\"" + std::string(name) + "\" is not a key this watch knows");
}

}  // namespace varkelo

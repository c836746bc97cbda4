#include "platform/input/X11LayoutLetters.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace varkelo {

std::optional<KeyPlaceLetters> x11LayoutLetters(const std::array<std::uint8_t, 47>& keycodes, unsigned group)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto [lowest, highest] = std::minmax_element(keycodes.begin(), keycodes.end());
    if (*lowest < setup->min_keycode || *highest > setup->max_keycode)
        return std::nullopt;
    const auto count = static_cast<std::uint8_t>(*highest - *lowest + 1);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, *lowest, count), nullptr),
        &std::free);
    if (!reply || reply->keysyms_per_keycode == 0)
        return std::nullopt;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    const unsigned perKey = reply->keysyms_per_keycode;
    // The core map lists the first two groups side by side, each as its
    // unshifted and shifted symbol; a later group is read as the first.
    const unsigned column = group < 2 && group * 2 < perKey ? group * 2 : 0;
    KeyPlaceLetters letters{};
    for (std::size_t place = 0; place < keycodes.size(); ++place) {
        const xcb_keysym_t* key = symbols + (keycodes[place] - *lowest) * perKey;
        const xcb_keysym_t symbol = key[column] != 0 ? key[column] : key[0];
        // Latin letters' keysyms are their ASCII codes.
        if (symbol >= 'a' && symbol <= 'z')
            letters[place] = static_cast<char>(symbol - 'a' + 'A');
        else if (symbol >= 'A' && symbol <= 'Z')
            letters[place] = static_cast<char>(symbol);
    }
    return letters;
}

}  // namespace varkelo

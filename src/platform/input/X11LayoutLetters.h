#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/LayoutKeyCodes.h"

namespace varkelo {

// The Latin letter ('A' to 'Z', else 0) that the X server's keyboard
// layout, in keyboard group `group`, writes on each X keycode of
// `keycodes`, from the server's keyboard mapping as it stands now: a layout
// switched while the program runs counts from the next key. Nothing when
// the program does not run on X11 or the server does not answer.
std::optional<KeyPlaceLetters> x11LayoutLetters(const std::array<std::uint8_t, 47>& keycodes, unsigned group);

}  // namespace varkelo

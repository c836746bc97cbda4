#pragma once

#include <array>
#include <cstdint>

namespace varkelo {

// The 47 keys of the Pashto map by their place on the keyboard, named by
// the US layout: place i is the key whose US code is UnshiftedKeyMap[i].
using KeyPlaceLetters = std::array<char, 47>;
using KeyPlaceCodes = std::array<std::uint16_t, 47>;

// The key code of each of the 47 places on a layout that writes the Latin
// letter letters[i] ('A' to 'Z', or 0 for anything else) on place i.
// A key the layout names with a Latin letter takes that letter's code, as
// QWERTZ and AZERTY keyboards do; every other key keeps its US code, unless
// a renamed letter took it, and then takes the US code that the renaming
// freed (AZERTY's M key sits on the US semicolon key, so the US M key
// becomes the semicolon key). Every code goes to exactly one place, so all
// 47 keys stay reachable on any layout. A letter named twice counts at its
// first place only.
KeyPlaceCodes keyCodesOnLayout(const KeyPlaceLetters& letters);

}  // namespace varkelo

#pragma once

namespace varkelo {

// Maps the font families the windows ask for (core/FontNames.h) to
// installed families that show every Pashto letter, so a missing font never
// turns into boxes. Call once after QApplication.
void installFontSubstitutes();

}  // namespace varkelo

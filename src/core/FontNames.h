#pragma once

namespace varkelo {

// The font families the program names, wherever it sets text: one for each
// language and the windows' own. Where they are not installed the font
// substitutes stand in for them under these names.
inline constexpr char kEnglishFont[] = "Verdana";
inline constexpr char kPashtoFont[] = "PashtoReshad";
inline constexpr char kWindowFont[] = "MS Sans Serif";
inline constexpr int kWindowFontPixels = 11;

}  // namespace varkelo

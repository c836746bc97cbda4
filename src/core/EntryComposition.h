#pragma once

#include <optional>
#include <string_view>

#include "core/FontNames.h"
#include "core/RichText.h"

namespace varkelo {

// How one direction's entries look in the meaning panel: the font of each
// text and the edge it keeps to. A headword without a side of its own
// stays where the cleared panel puts its text.
struct EntryLook {
    const char* headwordFont;
    std::optional<Alignment> headwordSide;
    const char* meaningFont;
    Alignment meaningSide;
};

// English headword at the left edge, its Pashto meaning at the right.
inline constexpr EntryLook kEnglishToPashtoLook{kEnglishFont, Alignment::Left, kPashtoFont, Alignment::Right};
// The Pashto headword sets no side; its English meaning keeps to the left.
inline constexpr EntryLook kPashtoToEnglishLook{kPashtoFont, std::nullopt, kEnglishFont, Alignment::Left};

// The meaning panel's content for one entry: an empty line in the cleared
// panel's attributes, the headword in maroon at 14 pt, two empty lines, the
// meaning in green at 12 pt, and the empty line its closing break leaves.
// Every line reads right to left, as the panel does, and takes the
// attributes set before it, whether or not it holds text.
RichDocument composeEntry(const EntryLook& look, std::u16string_view headword, std::u16string_view meaning);

}  // namespace varkelo

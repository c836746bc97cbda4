#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varkelo {

// What a search compares instead of the stored text: every character as the
// keyboard types it. Case is folded; the Arabic letters that are one letter
// in another encoding become the letter the Pashto key map types; Latin
// letters lose their diacritics; typographic quotes and dashes become ASCII;
// vowel signs, tatweel, joiners and bidi marks vanish. Digits of every script
// become ASCII digits. Stored text is never changed: only searches fold.

// The search form of one character: none, one or two units (ß is "ss").
struct SearchFoldUnits {
    char16_t units[2];
    std::uint8_t count;
};
SearchFoldUnits searchFoldOf(char16_t c);

// The search form of a whole text, and the same appended to `out`.
std::u16string searchFold(std::u16string_view text);
void appendSearchFold(std::u16string_view text, std::u16string& out);

// Compares the search form of `entry` with `folded`, a text already in
// search form: zero when the entry's form begins with it, otherwise the
// sign of their order (an entry's form shorter than `folded` comes first).
// Folds the entry as it goes, so a search needs no folded copy of a list.
int compareSearchPrefix(std::u16string_view entry, std::u16string_view folded);

}  // namespace varkelo

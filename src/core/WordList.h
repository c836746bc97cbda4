#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace varkelo {

// An ordered, zero-based sequence of entries, kept exactly as supplied:
// never sorted, trimmed or normalised. Every character lies in the BMP,
// so one UTF-16 code unit is one character.
using WordList = std::vector<std::u16string>;

// The whole dictionary: two pairs of parallel lists. Entry i of a headword
// list is explained by entry i of its meaning list.
struct Dictionary {
    WordList eword;  // English headwords
    WordList pmean;  // their Pashto meanings
    WordList pword;  // Pashto headwords
    WordList emean;  // their English meanings

    std::size_t characterCount() const;
};

}  // namespace varkelo

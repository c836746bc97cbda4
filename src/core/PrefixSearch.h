#pragma once

#include <string_view>

#include "core/WordList.h"

namespace varkelo {

// The list-box rule: the index of the first entry, in list order, whose
// beginning equals the whole text, both in search form (core/SearchFold);
// -1 when none does.
// A scan from entry 0, as simple as the rule itself: the reference that
// the dictionary image's index is held to.
int findFirstByScan(const WordList& list, std::u16string_view text);

}  // namespace varkelo

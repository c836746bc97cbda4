#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/WordList.h"

namespace varkelo {

// The list-box rule: the index of the first entry, in list order, whose
// beginning equals the whole text with case ignored; -1 when none does.
// A scan from entry 0, as simple as the rule itself.
int findFirstByScan(const WordList& list, std::u16string_view text);

// The same answer without the scan: the entries sorted by their folded form
// make every prefix a contiguous range, and a sparse table over the original
// positions gives the smallest index in that range at once. Holds a pointer
// to nothing: the folded copies are its own.
class PrefixIndex {
public:
    PrefixIndex() = default;
    explicit PrefixIndex(const WordList& list);

    int findFirst(std::u16string_view text) const;

private:
    std::vector<std::u16string> folded_;   // folded entries in sorted order
    std::vector<std::int32_t> position_;   // list index of each sorted entry
    std::vector<std::vector<std::int32_t>> minimum_;  // minimum_[k][i]: least position in [i, i + 2^k)
};

}  // namespace varkelo

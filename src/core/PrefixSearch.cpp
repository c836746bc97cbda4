#include "core/PrefixSearch.h"

#include "core/SearchFold.h"

namespace varkelo {

int findFirstByScan(const WordList& list, std::u16string_view text)
{
    const std::u16string folded = searchFold(text);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (compareSearchPrefix(list[i], folded) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace varkelo

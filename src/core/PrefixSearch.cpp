#include "core/PrefixSearch.h"

#include "core/CaseFold.h"

namespace varkelo {

int findFirstByScan(const WordList& list, std::u16string_view text)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (startsWithFolded(list[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace varkelo

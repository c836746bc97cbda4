#include "core/WordList.h"

namespace varkelo {

std::size_t Dictionary::characterCount() const
{
    std::size_t total = 0;
    for (const WordList* list : {&eword, &pmean, &pword, &emean}) {
        for (const auto& entry : *list)
            total += entry.size();
    }
    return total;
}

}  // namespace varkelo

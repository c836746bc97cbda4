#include "lookup/EmbeddedLookupLists.h"

#include <cstddef>

namespace varkelo {

// Written by varkelo-pack --text: each list's UTF-8 text, every entry ending in LF.
extern const char kEwordText[];
extern const std::size_t kEwordTextSize;
extern const char kPmeanText[];
extern const std::size_t kPmeanTextSize;
extern const char kPwordText[];
extern const std::size_t kPwordTextSize;
extern const char kEmeanText[];
extern const std::size_t kEmeanTextSize;

LookupLists embeddedLookupLists()
{
    return {TextWordList({kEwordText, kEwordTextSize}), TextWordList({kPmeanText, kPmeanTextSize}),
            TextWordList({kPwordText, kPwordTextSize}), TextWordList({kEmeanText, kEmeanTextSize})};
}

}  // namespace varkelo

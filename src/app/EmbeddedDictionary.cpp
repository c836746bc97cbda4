#include "app/EmbeddedDictionary.h"

#include <cstdlib>
#include <iostream>

#include "core/DictionaryPack.h"

namespace varkelo {

extern const char kEmbeddedDictionary[];
extern const std::size_t kEmbeddedDictionarySize;

Dictionary loadEmbeddedDictionary()
{
    std::string reason;
    auto dictionary = unpackDictionary({kEmbeddedDictionary, kEmbeddedDictionarySize}, &reason);
    if (!dictionary) {
        // The pack was checked when the program was built; this is a broken binary.
        std::cerr << "varkelo: the built-in word lists are damaged: " << reason << "\n";
        std::abort();
    }
    return std::move(*dictionary);
}

}  // namespace varkelo

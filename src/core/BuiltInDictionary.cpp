#include "core/BuiltInDictionary.h"

// Defined by the assembler lines that varkelo_embed_dictionary generates.
extern "C" const unsigned char varkelo_dictionary_image[];
extern "C" const unsigned char varkelo_dictionary_image_end[];

namespace varkelo {

std::span<const std::byte> builtInDictionaryImage()
{
    return {reinterpret_cast<const std::byte*>(varkelo_dictionary_image),
            static_cast<std::size_t>(varkelo_dictionary_image_end - varkelo_dictionary_image)};
}

}  // namespace varkelo

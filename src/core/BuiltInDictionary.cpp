#include "core/BuiltInDictionary.h"

#ifdef VARKELO_DICTIONARY_AS_RESOURCE
#include <windows.h>
#else
// Defined by the assembler lines that varkelo_embed_dictionary generates.
extern "C" const unsigned char varkelo_dictionary_image[];
extern "C" const unsigned char varkelo_dictionary_image_end[];
#endif

namespace varkelo {

#ifdef VARKELO_DICTIONARY_AS_RESOURCE
// An RCDATA resource, which Windows maps read-only with the rest of the
// executable: for MSVC, which has no assembler to include a file with.
std::span<const std::byte> builtInDictionaryImage()
{
    const HRSRC resource = ::FindResourceW(nullptr, L"VARKELO_DICTIONARY", MAKEINTRESOURCEW(10));  // RT_RCDATA
    const HGLOBAL loaded = resource ? ::LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::byte*>(bytes), static_cast<std::size_t>(::SizeofResource(nullptr, resource))};
}
#else
std::span<const std::byte> builtInDictionaryImage()
{
    return {reinterpret_cast<const std::byte*>(varkelo_dictionary_image),
            static_cast<std::size_t>(varkelo_dictionary_image_end - varkelo_dictionary_image)};
}
#endif

}  // namespace varkelo

#pragma once

#include <cstddef>
#include <span>

namespace varkelo {

// The dictionary image built into this executable by the CMake function
// varkelo_embed_dictionary, as read-only data of the executable itself.
std::span<const std::byte> builtInDictionaryImage();

}  // namespace varkelo

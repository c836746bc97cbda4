#pragma once

#include <string>

#include "core/WordList.h"

namespace varkelo {

// The dictionary image of four word lists: their text as UTF-16, the entry
// offsets and the search index of the two headword lists, laid out to be
// read in place (core/DictionaryImageFormat.h). Throws std::length_error
// when the lists are too large for the image's 32-bit positions.
std::string writeDictionaryImage(const Dictionary& dictionary);

}  // namespace varkelo

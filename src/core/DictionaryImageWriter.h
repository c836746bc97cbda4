#pragma once

#include <filesystem>
#include <string>

#include "core/WordList.h"

namespace varkelo {

// The dictionary image of four word lists: their text as UTF-16, the entry
// offsets and the search index of the two headword lists, laid out to be
// read in place (core/DictionaryImageFormat.h). Throws std::length_error
// when the lists are too large for the image's 32-bit positions.
std::string writeDictionaryImage(const Dictionary& dictionary);

// The same image written straight to `path`, atomically (core/AtomicFile.h),
// without first assembling it in memory: for a large dictionary, the image
// would double what the lists already take. Throws std::length_error as
// writeDictionaryImage does; on a failure to write, returns false with the
// file and the reason in `fault`.
bool writeDictionaryImageFile(const Dictionary& dictionary, const std::filesystem::path& path, std::string& fault);

}  // namespace varkelo

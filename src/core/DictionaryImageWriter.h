#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DictionaryImageFormat.h"
#include "core/FormsTable.h"
#include "core/WordList.h"

namespace varkelo {

// One of the image's lists as the writer reads it: `size` entries, entry
// i's length in UTF-16 units from `units(i)` and its text from `entry(i)`,
// the same at every call and valid until the next. The writer keeps no
// entry, so the text can be written from wherever and however it was
// built, made into UTF-16 an entry at a time.
struct ImageList {
    std::size_t size = 0;
    std::function<std::size_t(std::size_t)> units;
    std::function<std::u16string_view(std::size_t)> entry;
};

// eword, pmean, pword, emean, as in Dictionary.
using ImageLists = std::array<ImageList, image::kLists>;

// The inflected forms of eword's headwords and of pword's, in any order and
// spelling: the writer folds and sorts them (FormsTable::sorted).
using ImageForms = std::array<std::vector<FormLink>, image::kHeadwordLists>;

// The lists of `dictionary`, which must outlive them.
ImageLists imageListsOf(const Dictionary& dictionary);

// The dictionary image of four word lists: their text as UTF-16, the entry
// offsets, the search index and the forms table of the two headword lists,
// laid out to be read in place (core/DictionaryImageFormat.h). Throws
// std::length_error when the lists are too large for the image's 32-bit
// positions, std::out_of_range when a form's headword is not in its list.
std::string writeDictionaryImage(const Dictionary& dictionary, const ImageForms& forms = {});

// The same image written straight to `path`, atomically (core/AtomicFile.h),
// without first assembling it in memory: for a large dictionary, the image
// would double what the lists already take. Throws std::length_error as
// writeDictionaryImage does; on a failure to write, returns false with the
// file and the reason in `fault`.
bool writeDictionaryImageFile(const ImageLists& lists, const std::filesystem::path& path, std::string& fault,
                              const ImageForms& forms = {});

}  // namespace varkelo

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/FormsTable.h"

namespace varkelo {

// One word list read where it lies in a dictionary image: entries are views
// of the image's text, nothing is copied. A headword list also carries the
// image's search index. The image must outlive the list.
class ImageWordList {
public:
    ImageWordList() = default;
    // `offsets` holds count + 1 entry starts in `text`; `order` and `minima`
    // are the search index (both null for a list without one), `forms` the
    // headwords' inflected forms.
    ImageWordList(const char16_t* text, const std::uint32_t* offsets, std::uint32_t count, const std::uint32_t* order,
                  const std::uint32_t* minima, FormsTable forms = {});

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Entry `i`, exactly as supplied; `i` below size().
    std::u16string_view operator[](std::size_t i) const
    {
        return {text_ + offsets_[i], static_cast<std::size_t>(offsets_[i + 1] - offsets_[i])};
    }

    // The list-box rule: the first entry in list order whose beginning equals
    // the whole text, both in search form (core/SearchFold); -1 when none
    // does. Uses the index when the list has one, and gives exactly the
    // answer of a scan.
    int findFirst(std::u16string_view text) const;
    // The same for a text already in search form.
    int findFirstFolded(std::u16string_view folded) const;
    // The first entry in list order whose whole search form equals `folded`;
    // -1 when none does.
    int findExactFolded(std::u16string_view folded) const;

    // The inflected forms of the headwords, empty for a list without them.
    const FormsTable& forms() const { return forms_; }

private:
    // The first sorted position whose entry's search form is not below `folded`.
    std::uint32_t lowerBound(std::u16string_view folded) const;
    // The least list index among sorted positions [from, to).
    std::uint32_t leastIndex(std::uint32_t from, std::uint32_t to) const;

    const char16_t* text_ = nullptr;
    const std::uint32_t* offsets_ = nullptr;
    std::uint32_t count_ = 0;
    const std::uint32_t* order_ = nullptr;
    const std::uint32_t* minima_ = nullptr;
    FormsTable forms_;
};

}  // namespace varkelo

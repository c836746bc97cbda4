#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo {

class ImageWordList;

// The headwords nearest a word that found nothing, by edit distance on the
// search forms (a letter added, dropped, changed, or two swapped). The list
// is folded once, when the first word asks; each word then scans it with a
// bound that tightens as near ones are found, skipping every headword whose
// length alone puts it out of reach.
class NearestHeadwords {
public:
    explicit NearestHeadwords(const ImageWordList& headwords);

    // Up to `most` list indexes, nearest first, ties in list order, each
    // headword's search form once; none further than the word's length allows
    // (one edit up to four letters, two up to eight, three beyond).
    std::vector<std::size_t> of(std::u16string_view folded, std::size_t most) const;

    // The edit distance of `a` and `b`, or `bound` + 1 when it exceeds `bound`.
    static std::size_t distance(std::u16string_view a, std::u16string_view b, std::size_t bound);

private:
    using LetterCounts = std::array<std::uint8_t, 32>;
    static LetterCounts letterCounts(std::u16string_view folded);
    // The same with the table's rows in `rows`, so that a scan allocates once.
    static std::size_t distance(std::u16string_view a, std::u16string_view b, std::size_t bound,
                                std::vector<std::uint32_t>& rows);
    std::u16string_view foldOf(std::size_t i) const
    {
        return std::u16string_view(folded_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }

    const ImageWordList& headwords_;
    mutable std::u16string folded_;
    mutable std::vector<std::size_t> starts_;
    mutable std::vector<LetterCounts> counts_;
    mutable std::vector<std::uint32_t> masks_;  // the bins of counts_ that are not empty
    mutable std::vector<std::uint32_t> rows_;
};

}  // namespace varkelo

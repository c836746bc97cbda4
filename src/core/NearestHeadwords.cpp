#include "core/NearestHeadwords.h"

#include <algorithm>
#include <bit>

#include "core/ImageWordList.h"
#include "core/SearchFold.h"

namespace varkelo {

namespace {

// How far apart two texts' letter counts are: an edit changes two counts by
// one at most, so texts more than 2k apart are more than k edits apart. Far
// cheaper than the edit distance, it rules out most of a list at once.
std::size_t countsApart(const std::array<std::uint8_t, 32>& a, const std::array<std::uint8_t, 32>& b)
{
    std::size_t apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        apart += static_cast<std::size_t>(a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]);
    return apart;
}

std::uint32_t letterMask(const std::array<std::uint8_t, 32>& counts)
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        mask |= counts[i] != 0 ? std::uint32_t{1} << i : 0;
    return mask;
}

}  // namespace

NearestHeadwords::NearestHeadwords(const ImageWordList& headwords) : headwords_(headwords) {}

// Letters fall in 32 bins by their low bits; a count stops at 255.
NearestHeadwords::LetterCounts NearestHeadwords::letterCounts(std::u16string_view folded)
{
    LetterCounts counts{};
    for (const char16_t c : folded) {
        std::uint8_t& count = counts[c & 31];
        if (count < 255)
            ++count;
    }
    return counts;
}

std::size_t NearestHeadwords::distance(std::u16string_view a, std::u16string_view b, std::size_t bound)
{
    std::vector<std::uint32_t> rows;
    return distance(a, b, bound, rows);
}

std::size_t NearestHeadwords::distance(std::u16string_view a, std::u16string_view b, std::size_t bound,
                                       std::vector<std::uint32_t>& rows)
{
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > bound)
        return bound + 1;
    // Three rows of the table, kept by the caller: two back for a swap of neighbours.
    const std::size_t width = b.size() + 1;
    rows.resize(3 * width);
    std::uint32_t* before = rows.data();
    std::uint32_t* previous = before + width;
    std::uint32_t* row = previous + width;
    for (std::size_t j = 0; j < width; ++j)
        previous[j] = static_cast<std::uint32_t>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = static_cast<std::uint32_t>(i);
        std::uint32_t least = row[0];
        for (std::size_t j = 1; j < width; ++j) {
            const std::uint32_t change = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            std::uint32_t cell = std::min({previous[j] + 1, row[j - 1] + 1, change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cell = std::min(cell, before[j - 2] + 1);
            row[j] = cell;
            least = std::min(least, cell);
        }
        if (least > bound)
            return bound + 1;
        std::uint32_t* const oldest = before;
        before = previous;
        previous = row;
        row = oldest;
    }
    return std::min<std::size_t>(previous[b.size()], bound + 1);
}

std::vector<std::size_t> NearestHeadwords::of(std::u16string_view folded, std::size_t most) const
{
    if (starts_.empty()) {
        starts_.reserve(headwords_.size() + 1);
        counts_.resize(headwords_.size());
        for (std::size_t i = 0; i < headwords_.size(); ++i) {
            starts_.push_back(folded_.size());
            appendSearchFold(headwords_[i], folded_);
        }
        starts_.push_back(folded_.size());
        masks_.resize(headwords_.size());
        for (std::size_t i = 0; i < headwords_.size(); ++i) {
            counts_[i] = letterCounts(foldOf(i));
            masks_[i] = letterMask(counts_[i]);
        }
    }
    const LetterCounts wordCounts = letterCounts(folded);
    const std::uint32_t wordMask = letterMask(wordCounts);
    std::size_t bound = folded.size() <= 4 ? 1 : folded.size() <= 8 ? 2 : 3;
    struct Near {
        std::size_t distance;
        std::size_t index;
    };
    std::vector<Near> nearest;  // sorted, at most `most`
    for (std::size_t i = 0; i < headwords_.size(); ++i) {
        const std::u16string_view form = foldOf(i);
        const std::size_t gap = form.size() > folded.size() ? form.size() - folded.size() : folded.size() - form.size();
        // Which bins hold letters at all, first: one instruction rules out most.
        if (gap > bound || form.empty() || static_cast<std::size_t>(std::popcount(masks_[i] ^ wordMask)) > 2 * bound ||
            countsApart(counts_[i], wordCounts) > 2 * bound)
            continue;
        const std::size_t d = distance(form, folded, bound, rows_);
        if (d > bound)
            continue;
        const bool repeated =
            std::any_of(nearest.begin(), nearest.end(), [&](const Near& n) { return foldOf(n.index) == form; });
        if (repeated)
            continue;
        const auto place = std::upper_bound(nearest.begin(), nearest.end(), d,
                                            [](std::size_t value, const Near& n) { return value < n.distance; });
        nearest.insert(place, {d, i});
        if (nearest.size() > most)
            nearest.pop_back();
        if (nearest.size() == most)
            bound = nearest.back().distance;
    }
    std::vector<std::size_t> indexes;
    for (const auto& n : nearest)
        indexes.push_back(n.index);
    return indexes;
}

}  // namespace varkelo

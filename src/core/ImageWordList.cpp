#include "core/ImageWordList.h"

#include <algorithm>
#include <bit>

#include "core/DictionaryImageFormat.h"
#include "core/SearchFold.h"

namespace varkelo {

ImageWordList::ImageWordList(const char16_t* text, const std::uint32_t* offsets, std::uint32_t count,
                             const std::uint32_t* order, const std::uint32_t* minima, FormsTable forms)
    : text_(text), offsets_(offsets), count_(count), order_(order), minima_(minima), forms_(forms)
{
}

int ImageWordList::findFirst(std::u16string_view text) const { return findFirstFolded(searchFold(text)); }

int ImageWordList::findFirstFolded(std::u16string_view folded) const
{
    if (order_ == nullptr) {
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (compareSearchPrefix((*this)[i], folded) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
    // In the order of the search forms the entries whose form begins with
    // the text form one run, starting at the first entry not below it.
    const std::uint32_t first = lowerBound(folded);
    std::uint32_t low = first;
    std::uint32_t high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (compareSearchPrefix((*this)[order_[middle]], folded) == 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (first == low)
        return -1;
    return static_cast<int>(leastIndex(first, low));
}

int ImageWordList::findExactFolded(std::u16string_view folded) const
{
    if (order_ == nullptr) {
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (searchFold((*this)[i]) == folded)
                return static_cast<int>(i);
        }
        return -1;
    }
    // A form equal to the text sorts before every longer one that begins
    // with it, and equal forms lie in list order.
    const std::uint32_t first = lowerBound(folded);
    if (first == count_ || searchFold((*this)[order_[first]]) != folded)
        return -1;
    return static_cast<int>(order_[first]);
}

std::uint32_t ImageWordList::lowerBound(std::u16string_view folded) const
{
    std::uint32_t low = 0;
    std::uint32_t high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (compareSearchPrefix((*this)[order_[middle]], folded) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::uint32_t ImageWordList::leastIndex(std::uint32_t from, std::uint32_t to) const
{
    constexpr std::uint32_t block = image::kBlock;
    const std::uint32_t firstWhole = (from + block - 1) / block;
    const std::uint32_t endWhole = to / block;
    if (firstWhole >= endWhole)
        return *std::min_element(order_ + from, order_ + to);
    std::uint32_t least = count_;
    if (from < firstWhole * block)
        least = *std::min_element(order_ + from, order_ + firstWhole * block);
    if (endWhole * block < to)
        least = std::min(least, *std::min_element(order_ + endWhole * block, order_ + to));
    const std::uint32_t blocks = static_cast<std::uint32_t>(image::blocksFor(count_));
    const auto level = static_cast<std::uint32_t>(std::bit_width(endWhole - firstWhole) - 1);
    const std::uint32_t* row = minima_ + std::size_t{level} * blocks;
    return std::min({least, row[firstWhole], row[endWhole - (std::uint32_t{1} << level)]});
}

}  // namespace varkelo

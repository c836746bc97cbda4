#include "core/PrefixSearch.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "core/CaseFold.h"

namespace varkelo {
namespace {

std::u16string folded(std::u16string_view text)
{
    std::u16string out(text);
    for (auto& c : out)
        c = foldCase(c);
    return out;
}

bool startsWithFolded(const std::u16string& entry, std::u16string_view foldedText)
{
    if (entry.size() < foldedText.size())
        return false;
    for (std::size_t i = 0; i < foldedText.size(); ++i) {
        if (foldCase(entry[i]) != foldedText[i])
            return false;
    }
    return true;
}

}  // namespace

int findFirstByScan(const WordList& list, std::u16string_view text)
{
    const std::u16string foldedText = folded(text);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (startsWithFolded(list[i], foldedText))
            return static_cast<int>(i);
    }
    return -1;
}

PrefixIndex::PrefixIndex(const WordList& list)
{
    const auto count = static_cast<std::int32_t>(list.size());
    std::vector<std::u16string> keys;
    keys.reserve(list.size());
    for (const auto& entry : list)
        keys.push_back(folded(entry));

    std::vector<std::int32_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return keys[a] < keys[b]; });

    folded_.reserve(list.size());
    for (std::int32_t i : order)
        folded_.push_back(std::move(keys[i]));
    position_ = std::move(order);

    if (count == 0)
        return;
    minimum_.push_back(position_);
    for (std::int32_t width = 2; width <= count; width *= 2) {
        const auto& previous = minimum_.back();
        std::vector<std::int32_t> level(count - width + 1);
        for (std::int32_t i = 0; i + width <= count; ++i)
            level[i] = std::min(previous[i], previous[i + width / 2]);
        minimum_.push_back(std::move(level));
    }
}

int PrefixIndex::findFirst(std::u16string_view text) const
{
    const std::u16string key = folded(text);
    // Entries with this prefix sort from `key` up to the last entry that still begins with it.
    const auto first = std::lower_bound(folded_.begin(), folded_.end(), key);
    const auto last = std::partition_point(first, folded_.end(), [&](const std::u16string& entry) {
        return entry.size() >= key.size() && std::u16string_view(entry).substr(0, key.size()) == key;
    });
    if (first == last)
        return -1;
    const auto from = static_cast<std::size_t>(first - folded_.begin());
    const auto to = static_cast<std::size_t>(last - folded_.begin());
    const auto level = static_cast<std::size_t>(std::bit_width(to - from) - 1);
    return std::min(minimum_[level][from], minimum_[level][to - (std::size_t{1} << level)]);
}

}  // namespace varkelo

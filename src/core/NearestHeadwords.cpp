#include "core/NearestHeadwords.h"

#include <algorithm>

#include "core/ImageWordList.h"
#include "core/SearchFold.h"

namespace varkelo {

NearestHeadwords::NearestHeadwords(const ImageWordList& headwords) : headwords_(headwords) {}

std::size_t NearestHeadwords::distance(std::u16string_view a, std::u16string_view b, std::size_t bound)
{
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > bound)
        return bound + 1;
    // Three rows of the table: two back for a swap of neighbours.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        std::size_t least = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
            least = std::min(least, row[j]);
        }
        if (least > bound)
            return bound + 1;
        std::swap(before, previous);
        std::swap(previous, row);
    }
    return std::min(previous[b.size()], bound + 1);
}

std::vector<std::size_t> NearestHeadwords::of(std::u16string_view folded, std::size_t most) const
{
    if (starts_.empty()) {
        starts_.reserve(headwords_.size() + 1);
        for (std::size_t i = 0; i < headwords_.size(); ++i) {
            starts_.push_back(folded_.size());
            appendSearchFold(headwords_[i], folded_);
        }
        starts_.push_back(folded_.size());
    }
    std::size_t bound = folded.size() <= 4 ? 1 : folded.size() <= 8 ? 2 : 3;
    struct Near {
        std::size_t distance;
        std::size_t index;
    };
    std::vector<Near> nearest;  // sorted, at most `most`
    for (std::size_t i = 0; i < headwords_.size(); ++i) {
        const std::u16string_view form = foldOf(i);
        const std::size_t gap = form.size() > folded.size() ? form.size() - folded.size() : folded.size() - form.size();
        if (gap > bound || form.empty())
            continue;
        const std::size_t d = distance(form, folded, bound);
        if (d > bound)
            continue;
        const bool repeated = std::any_of(nearest.begin(), nearest.end(), [&](const Near& n) { return foldOf(n.index) == form; });
        if (repeated)
            continue;
        const auto place = std::upper_bound(nearest.begin(), nearest.end(), d, [](std::size_t value, const Near& n) { return value < n.distance; });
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

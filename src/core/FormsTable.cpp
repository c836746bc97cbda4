#include "core/FormsTable.h"

#include <algorithm>

#include "core/SearchFold.h"

namespace varkelo {

FormsTable::FormsTable(const char16_t* text, const std::uint32_t* starts, const std::uint32_t* headwords,
                       std::uint32_t count)
    : text_(text), starts_(starts), headwords_(headwords), count_(count)
{
}

int FormsTable::find(std::u16string_view folded) const
{
    std::uint32_t low = 0;
    std::uint32_t high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (form(middle) < folded)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count_ || form(low) != folded)
        return -1;
    return static_cast<int>(headwords_[low]);
}

std::vector<FormLink> FormsTable::sorted(const std::vector<FormLink>& links)
{
    std::vector<FormLink> table;
    table.reserve(links.size());
    for (const FormLink& link : links) {
        if (std::u16string folded = searchFold(link.form); !folded.empty())
            table.push_back({std::move(folded), link.headword});
    }
    std::sort(table.begin(), table.end(), [](const FormLink& a, const FormLink& b) {
        return a.form != b.form ? a.form < b.form : a.headword < b.headword;
    });
    table.erase(
        std::unique(table.begin(), table.end(), [](const FormLink& a, const FormLink& b) { return a.form == b.form; }),
        table.end());
    return table;
}

}  // namespace varkelo

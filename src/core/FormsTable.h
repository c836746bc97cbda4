#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo {

// An inflected form and the headword it is a form of, as a dictionary
// source lists them: the form in any spelling, the headword by its index in
// the list the table belongs to.
struct FormLink {
    std::u16string form;
    std::uint32_t headword = 0;
};

// A headword list's table of inflected forms, read where it lies in a
// dictionary image: each form in search form (core/SearchFold), sorted, each
// once, beside the index of its headword. A form maps to its headword in one
// step, so a table where forms point at each other cannot loop.
class FormsTable {
public:
    FormsTable() = default;
    // `starts` holds count + 1 form starts in `text`; `headwords` count indices.
    FormsTable(const char16_t* text, const std::uint32_t* starts, const std::uint32_t* headwords, std::uint32_t count);

    std::size_t size() const { return count_; }
    std::u16string_view form(std::size_t i) const
    {
        return {text_ + starts_[i], static_cast<std::size_t>(starts_[i + 1] - starts_[i])};
    }
    std::uint32_t headword(std::size_t i) const { return headwords_[i]; }

    // The headword whose form `folded` (already in search form) is; -1 when
    // the table does not hold it.
    int find(std::u16string_view folded) const;

    // The table as the image holds it: the links' forms folded, the ones
    // that fold to nothing dropped, sorted, and a form listed for several
    // headwords kept for the first in list order.
    static std::vector<FormLink> sorted(const std::vector<FormLink>& links);

private:
    const char16_t* text_ = nullptr;
    const std::uint32_t* starts_ = nullptr;
    const std::uint32_t* headwords_ = nullptr;
    std::uint32_t count_ = 0;
};

}  // namespace varkelo

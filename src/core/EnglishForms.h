#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo {

// The dictionary forms an inflected English word may come from, after
// WordNet's morphology: its exception lists (mice, went, better) read from
// WordNet's data folder, then its detachment rules (nations, boxes, cities,
// saying, closed, bigger) and the possessive endings. Chosen over Hunspell
// because Hunspell's en_US dictionary lists irregular forms as words of
// their own (its stem of "went" is "went"), so the exception lists would be
// needed anyway; the rules are a few lines of code, and the data is plain
// text read only on the path that needs it. Everything is in search form
// (core/SearchFold).
class EnglishForms {
public:
    // Reads noun.exc, verb.exc, adj.exc and adv.exc from `folder`. A missing
    // folder leaves the rules alone; a file with a bad line is not used, and
    // fault() names the file and line.
    explicit EnglishForms(const std::filesystem::path& folder);

    // Where Debian's wordnet-base puts the data.
    static std::filesystem::path defaultFolder();

    // The candidates for `folded`, most likely first, without repeats and
    // without the word itself.
    std::vector<std::u16string> candidates(std::u16string_view folded) const;

    const std::string& fault() const { return fault_; }

private:
    // One exception list as read, its lines sorted by their first field as
    // WordNet ships them, so a word is found by halving, with nothing built:
    // a lookup that needs the lists pays for reading them, not for a table.
    struct ExceptionList {
        std::string text;
        std::vector<std::uint32_t> lineStarts;  // and the end, one past the last line
    };
    void readExceptions(const std::filesystem::path& file);
    void addExceptions(const ExceptionList& list, std::string_view word, std::vector<std::u16string>& out,
                       std::u16string_view folded) const;

    std::vector<ExceptionList> lists_;
    std::string fault_;
};

}  // namespace varkelo

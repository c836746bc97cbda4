#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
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
    void readExceptions(const std::filesystem::path& file);

    std::unordered_map<std::u16string, std::vector<std::u16string>> exceptions_;
    std::string fault_;
};

}  // namespace varkelo

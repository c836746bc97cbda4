#include "core/FormFinder.h"

#include "core/EnglishForms.h"
#include "core/ImageWordList.h"
#include "core/PashtoEndings.h"
#include "core/SearchFold.h"

namespace varkelo {

FormFinder::FormFinder(const ImageWordList& headwords, bool pashto, std::filesystem::path englishData)
    : headwords_(headwords), pashto_(pashto), englishData_(std::move(englishData))
{
}

FormFinder::~FormFinder() = default;

std::filesystem::path FormFinder::defaultEnglishData() { return EnglishForms::defaultFolder(); }

std::string FormFinder::englishFault() const { return english_ ? english_->fault() : std::string(); }

FoundForm FormFinder::find(std::u16string_view text) const
{
    const std::u16string folded = searchFold(text);
    if (folded.empty())
        return {};
    // The table never holds a word that is an entry in its own right, so a
    // form it lists goes to its dictionary form before an entry that only
    // begins so, or that says no more than whose form it is.
    if (const int index = headwords_.forms().find(folded); index >= 0)
        return {FoundForm::Way::DictionaryForm, index, std::u16string(headwords_[static_cast<std::size_t>(index)])};
    if (const int index = headwords_.findFirstFolded(folded); index >= 0)
        return {FoundForm::Way::AsGiven, index, std::u16string(text)};
    if (FoundForm form = dictionaryForm(folded); form.index >= 0)
        return form;
    return beginning(text);
}

FoundForm FormFinder::dictionaryForm(std::u16string_view folded) const
{
    std::vector<std::u16string> candidates;
    if (pashto_) {
        candidates = pashtoEndingCandidates(folded);
    } else {
        if (!english_)
            english_ = std::make_unique<EnglishForms>(englishData_);
        candidates = english_->candidates(folded);
    }
    // A headword that is the dictionary form itself beats one that only
    // begins with it, whichever candidate that is: "went" is "go", not "goal".
    for (const auto& candidate : candidates) {
        if (const int index = headwords_.findExactFolded(candidate); index >= 0)
            return {FoundForm::Way::DictionaryForm, index, std::u16string(headwords_[static_cast<std::size_t>(index)])};
    }
    for (const auto& candidate : candidates) {
        if (const int index = headwords_.findFirstFolded(candidate); index >= 0)
            return {FoundForm::Way::DictionaryForm, index, candidate};
    }
    return {};
}

// A beginning that finds an entry makes every shorter one find one too, so
// the longest is found by halving, in few searches however long the text.
FoundForm FormFinder::beginning(std::u16string_view text) const
{
    const auto cut = [&](std::size_t units) {
        if (units > 0 && units < text.size() && text[units] >= 0xDC00 && text[units] <= 0xDFFF)
            --units;  // never half of a pair
        return text.substr(0, units);
    };
    std::size_t found = 0;  // units of the longest beginning known to find one
    int index = -1;
    std::size_t low = 1;
    std::size_t high = text.size();
    while (low <= high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::u16string_view part = cut(middle);
        const std::u16string folded = searchFold(part);
        const int at = folded.empty() ? -1 : headwords_.findFirstFolded(folded);
        if (at >= 0 || folded.empty()) {
            if (at >= 0) {
                found = part.size();
                index = at;
            }
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (index < 0)
        return {};
    return {FoundForm::Way::Beginning, index, std::u16string(text.substr(0, found))};
}

}  // namespace varkelo

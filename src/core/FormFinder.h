#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace varkelo {

class EnglishForms;
class ImageWordList;

// How a text from another program found its entry, and which text did.
struct FoundForm {
    enum class Way {
        AsGiven,         // a headword begins with the text, as typing it shows
        DictionaryForm,  // through the dictionary form of an inflected word
        Beginning,       // through the longest beginning that finds an entry
        Nothing,         // not even its first letter begins a headword
    };
    Way way = Way::Nothing;
    int index = -1;       // the entry, when one was found
    std::u16string text;  // what the search box is to hold: the dictionary
                          // form (the headword when it is one), else the text
                          // or its beginning
};

// Finds the entry for a word taken from another program, which arrives
// inflected as often as not: first the headword whose form the
// dictionary's forms table lists, when the whole text is one; then the
// search box's own rule; then the dictionary form (English inflection, or the Pashto endings), a headword
// equal to it before one that begins with it; then the longest beginning of the
// text that a headword begins with. The English data is read the first time
// an English word needs it, never before.
class FormFinder {
public:
    FormFinder(const ImageWordList& headwords, bool pashto, std::filesystem::path englishData = defaultEnglishData());
    ~FormFinder();

    static std::filesystem::path defaultEnglishData();

    FoundForm find(std::u16string_view text) const;

    // What was wrong with the English data, once read; empty when nothing was.
    std::string englishFault() const;

private:
    FoundForm dictionaryForm(std::u16string_view folded) const;
    FoundForm beginning(std::u16string_view text) const;

    const ImageWordList& headwords_;
    bool pashto_;
    std::filesystem::path englishData_;
    mutable std::unique_ptr<EnglishForms> english_;
};

}  // namespace varkelo

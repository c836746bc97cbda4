#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/ImageWordList.h"
#include "core/KeyMap.h"
#include "core/SearchFold.h"
#include "core/WordList.h"

namespace varkelo::reach {

// What a US keyboard types for a headword: its search form, when every
// character of that is printable ASCII.
inline std::optional<std::u16string> typedInEnglish(std::u16string_view headword)
{
    std::u16string folded = searchFold(headword);
    for (const char16_t c : folded) {
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
    }
    return folded;
}

// What the Pashto map's keys type for a headword: for each character of its
// search form, the character of a key whose search form it is. Space and the
// numeric keypad have no entry in the map and type as they are.
inline std::optional<std::u16string> typedInPashto(std::u16string_view headword)
{
    static const std::map<char16_t, char16_t> keys = [] {
        std::map<char16_t, char16_t> byFolded;
        for (const auto* table : {&UnshiftedKeyMap, &ShiftedKeyMap}) {
            for (const KeyMapEntry& key : *table) {
                const std::u16string folded = searchFold(std::u16string(1, key.character));
                if (folded.size() == 1)
                    byFolded.emplace(folded[0], key.character);
            }
        }
        for (const char16_t c : std::u16string_view(u" 0123456789-+*/."))
            byFolded.emplace(c, c);
        return byFolded;
    }();
    std::u16string typed;
    for (const char16_t c : searchFold(headword)) {
        const auto key = keys.find(c);
        if (key == keys.end())
            return std::nullopt;
        typed += key->second;
    }
    return typed;
}

struct Reach {
    std::size_t unreachable = 0;
    std::u16string first;  // the first headword that cannot be reached
};

// Types each headword of `list` and checks that the search selects an entry
// whose search form begins with what was typed.
template <typename Typing>
Reach reachOf(const WordList& list, const ImageWordList& headwords, Typing typing)
{
    Reach reach;
    for (const std::u16string& headword : list) {
        const std::optional<std::u16string> typed = typing(headword);
        const int found = typed && !typed->empty() ? headwords.findFirst(*typed) : -1;
        if (found >= 0 && compareSearchPrefix(headwords[static_cast<std::size_t>(found)], searchFold(*typed)) == 0)
            continue;
        if (reach.unreachable++ == 0)
            reach.first = headword;
    }
    return reach;
}

}  // namespace varkelo::reach

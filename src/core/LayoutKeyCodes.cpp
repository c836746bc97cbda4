#include "core/LayoutKeyCodes.h"

#include <map>

#include "core/KeyMap.h"

namespace varkelo {

KeyPlaceCodes keyCodesOnLayout(const KeyPlaceLetters& letters)
{
    KeyPlaceCodes codes{};
    // The place that took each letter code by its name.
    std::map<std::uint16_t, std::size_t> renamedTo;
    for (std::size_t place = 0; place < letters.size(); ++place) {
        const char letter = letters[place];
        if (letter < 'A' || letter > 'Z')
            continue;
        const auto code = static_cast<std::uint16_t>(letter);
        if (renamedTo.emplace(code, place).second)
            codes[place] = code;
    }
    // An unnamed place follows the renamings back from its own US code to
    // a code nobody took. The renamings are one-to-one and never lead to a
    // place without a name, so each such walk ends, and at a code of its own.
    for (std::size_t place = 0; place < letters.size(); ++place) {
        if (codes[place] != 0)
            continue;
        std::size_t from = place;
        for (auto taker = renamedTo.find(UnshiftedKeyMap[from].keyCode); taker != renamedTo.end();
             taker = renamedTo.find(UnshiftedKeyMap[from].keyCode))
            from = taker->second;
        codes[place] = UnshiftedKeyMap[from].keyCode;
    }
    return codes;
}

}  // namespace varkelo

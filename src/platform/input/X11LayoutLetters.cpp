#include "platform/input/X11LayoutLetters.h"

#include "platform/x11/X11KeyboardTable.h"

namespace varkelo {

std::optional<KeyPlaceLetters> x11LayoutLetters(const std::array<std::uint8_t, 47>& keycodes, unsigned group)
{
    X11KeyboardTable* table = X11KeyboardTable::ofApplication();
    if (!table)
        return std::nullopt;
    KeyPlaceLetters letters{};
    for (std::size_t place = 0; place < keycodes.size(); ++place) {
        const auto key = table->symbolsOf(keycodes[place]);
        if (key.empty())
            return std::nullopt;
        // The core map lists the first two groups side by side, each as its
        // unshifted and shifted symbol; a later group is read as the first.
        const std::size_t column = group < 2 && group * 2 < key.size() ? group * 2 : 0;
        const std::uint32_t symbol = key[column] != 0 ? key[column] : key[0];
        // Latin letters' keysyms are their ASCII codes.
        if (symbol >= 'a' && symbol <= 'z')
            letters[place] = static_cast<char>(symbol - 'a' + 'A');
        else if (symbol >= 'A' && symbol <= 'Z')
            letters[place] = static_cast<char>(symbol);
    }
    return letters;
}

}  // namespace varkelo

#pragma once

#include <string>
#include <string_view>

namespace varkelo {

// A word list kept as the UTF-8 text of its file: every entry followed by
// an LF. A lookup walks the text in place, decoding only as many characters
// of each entry as the search text has, and allocates nothing per entry;
// that is what lets a whole lookup process finish in a few milliseconds.
// The text must be what the word-list reader accepted: valid UTF-8, BMP
// characters only, no control characters inside an entry.
class TextWordList {
public:
    TextWordList() = default;
    explicit TextWordList(std::string_view text) : text_(text) {}

    // The same rule as findFirstByScan: the first entry in list order whose
    // beginning equals the whole `text` with case ignored; -1 when none does.
    int findFirst(std::u16string_view text) const;

    // Entry `index` without its LF; empty when the list has no such entry.
    std::string_view entry(int index) const;

private:
    std::string_view text_;
};

}  // namespace varkelo

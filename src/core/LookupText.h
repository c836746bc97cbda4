#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varkelo {

// The word a lookup puts into the search box, from text the user selected
// somewhere else or gave on the command line. Selections carry whatever
// surrounded the word, so:
// - whitespace and line breaks before the text are skipped, and the text is
//   cut at its first line or paragraph break as a paste is (pastedLine), with
//   noncharacters and unpaired surrogates as U+FFFD;
// - every other control character (tab, NUL, ...) becomes a space;
// - whitespace, invisible format characters (bidi marks, ZWNJ, ZWJ, BOM,
//   soft hyphen), quotes, brackets and sentence punctuation, English and
//   Arabic-script, are trimmed from both ends, together with combining
//   marks left at the start without a letter; inside, the text stays as it is
//   ("don't", "ice-cream", a ZWNJ within a Pashto word);
// - what remains is cut to `limit` UTF-16 units before the letter whose
//   combining marks would not all fit, never inside a surrogate pair, and
//   trimmed again at its new end.
// The result may be empty.
std::u16string cleanLookupText(std::u16string_view raw, std::size_t limit);

}  // namespace varkelo

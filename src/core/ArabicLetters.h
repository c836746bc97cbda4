#pragma once

#include <string_view>

namespace varkelo {

// Whether `text` holds a letter of the Arabic script, which Pashto is
// written in: the letters of the Arabic block, its Supplement, Extended-A,
// -B and -C and the Presentation Forms. Digits, punctuation, tatweel and
// marks standing alone say nothing about the language, nor do the
// mathematical symbols drawn from Arabic letters. A lookup of such text
// goes from Pashto to English, and an import with both directions puts a
// headword holding one into the Pashto-English list. Unpaired surrogates
// are no letters.
bool holdsArabicLetter(std::u16string_view text);

}  // namespace varkelo

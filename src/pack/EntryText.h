#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo::pack {

// What cleanText left out of a text.
struct LeftOut {
    bool outsideBmp = false;  // characters beyond U+FFFF, which the image cannot hold
    bool unusable = false;    // control characters and noncharacters
};

// A headword or sense as the image holds it, in UTF-8: every run of white
// space (line breaks and tabs included) one space, none at either end, and
// characters no word list may hold left out, saying which in `leftOut`.
// Nothing when `utf8` is not valid UTF-8.
std::optional<std::string> cleanText(std::string_view utf8, LeftOut& leftOut);

// A headword's meaning line: one sense as it is; several numbered in order,
// "1. first; 2. second" (no semicolon after a sense that ends in its own
// punctuation). Senses that would take the line past `limitBytes` are left
// out and counted in `sensesLeftOut`; a first sense longer than the limit on
// its own is cut at a character's start, which sets `cut`.
struct MeaningLine {
    std::string text;
    std::size_t sensesLeftOut = 0;
    bool cut = false;
};
MeaningLine joinSenses(const std::vector<std::string_view>& senses, std::size_t limitBytes);

// The terms of a sense for --reverse: split at commas and semicolons (Latin
// and Arabic) and at numbering such as "1." or "2)" (in Latin or Arabic
// digits), trimmed, numbering removed, empty ones dropped.
std::vector<std::string_view> meaningTerms(std::string_view sense);

// Whether `utf8` holds a letter of the Arabic script, which Pashto is written in.
bool hasArabicLetter(std::string_view utf8);

}  // namespace varkelo::pack

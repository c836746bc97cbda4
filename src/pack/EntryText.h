#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo::pack {

// What cleanText left out of a text.
struct LeftOut {
    bool outsideBmp = false;  // characters beyond U+FFFF, which the image cannot hold
    bool unusable = false;    // control characters and noncharacters
};

// A headword or sense as the image holds it, in UTF-8 until it is written
// (half the room of the image's UTF-16 for most text): every run of white
// space (line breaks and tabs included) one space, none at either end,
// and characters no word list may hold left out, saying which in
// `leftOut`. Nothing when `utf8` is not valid UTF-8.
std::optional<std::string> cleanText(std::string_view utf8, LeftOut& leftOut);

// cleanText's text appended to `out`, which keeps its room for the next
// text; false, with `out` as it was, when `utf8` is not valid UTF-8.
bool appendCleanText(std::string_view utf8, std::string& out, LeftOut& leftOut);

// The length of `text` (BMP characters only) in UTF-8 bytes.
std::size_t utf8Length(std::u16string_view text);

// Clean text (cleanText's, which is well-formed and within the BMP): its
// length in UTF-16 units, and its UTF-16 appended to `out`.
std::size_t utf16Length(std::string_view clean);
void appendUtf16(std::string_view clean, std::u16string& out);

// `text` (BMP characters only) appended to `out` in UTF-8.
void appendUtf8(std::u16string_view text, std::string& out);

// The end of each sense in the text that makeMeaningLine takes; clean text never holds it.
inline constexpr char kSenseEnd = '\0';

// The number of senses in `senses`, each followed by kSenseEnd.
std::size_t senseCount(std::string_view senses);

// Room to keep beside `count` senses so that makeMeaningLine numbers them
// where they lie, with no new string: "; 12. " in place of each end mark.
inline constexpr std::size_t numberingRoom(std::size_t count) { return count > 1 ? 6 * count : 0; }

// The line makeMeaningLine made, and what it had to leave out to keep within the limit.
struct LineFit {
    std::size_t sensesLeftOut = 0;
    bool cut = false;       // the first sense alone was too long and was cut
    std::size_t bytes = 0;  // the line's length
};

// Turns the senses in the first `sensesBytes` of `buffer`, each followed
// by kSenseEnd, into the meaning line in place, with numberingRoom of
// their count beyond them: one sense as it is; several numbered in order,
// "1. first; 2. second" (no semicolon after a sense that ends in its own
// punctuation).
// Senses that would take the line past `limitBytes` of UTF-8 are left out;
// a first sense longer than the limit on its own is cut.
LineFit makeMeaningLine(std::span<char> buffer, std::size_t sensesBytes, std::size_t limitBytes);

// The terms of a sense for --reverse: split at commas and semicolons (Latin
// and Arabic) and at numbering such as "1." or "2)" (in Latin or Arabic
// digits), trimmed, numbering removed, empty ones dropped.
std::vector<std::u16string_view> meaningTerms(std::u16string_view sense);

}  // namespace varkelo::pack

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo::pack {

// Runs of white space (tabs and line ends too) as one space, none at the ends.
std::string collapseWhitespace(std::string_view text);

// Nothing for valid UTF-8, else where and why it is not: "invalid UTF-8 at byte 3 (overlong encoding)".
std::optional<std::string> utf8Fault(std::string_view text);

// The senses of text whose lines are senses: each line that is not blank,
// whitespace collapsed. When two or more lines start with a sense number
// ("1.", "2)"), the numbers go, since the image numbers senses itself.
std::vector<std::string> sensesOfLines(std::string_view text);

// The senses of wrapped plain text (dictd): paragraphs between blank lines,
// and each line that starts with a sense number when two or more do. A
// paragraph's lines are joined, whitespace collapsed.
std::vector<std::string> sensesOfParagraphs(std::string_view text);

}  // namespace varkelo::pack

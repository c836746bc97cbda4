#pragma once

#include <string_view>

namespace varkelo {

// The two help texts as the help buttons load them: plain RTF with CR LF
// line ends, ten numbered explanations each, one per callout of the picture.
// English: ASCII only, hanging indent at the left with its tab stop.
extern const std::string_view kEnglishHelpRtf;
// Pashto: right-to-left, right-aligned paragraphs with the hanging indent at
// the right; letters as code page 1256 escapes, those the code page lacks as
// \uN escapes.
extern const std::string_view kPashtoHelpRtf;

}  // namespace varkelo

#pragma once

#include <string>

#include "core/RichText.h"

namespace varkelo {

// Writes a document as an HTML fragment in UTF-8 for the clipboard: one
// paragraph per paragraph, each with its direction and its side stated
// outright (a reader would otherwise put a right-to-left paragraph at the
// right), and one styled span per run with its font, size and colour.
// Blanks are kept as they are; an empty paragraph keeps its height.
std::string writeHtml(const RichDocument& document);

}  // namespace varkelo

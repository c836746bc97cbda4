#pragma once

#include <string>

#include "core/RichText.h"

namespace varkelo {

// Writes a document as plain RTF 1 (7-bit ASCII): a font table and a colour
// table built from the runs, \uN escapes for every character beyond ASCII,
// and escaped \ { }. Word processors paste it with fonts, sizes, colours,
// alignment and direction intact.
std::string writeRtf(const RichDocument& document);

}  // namespace varkelo

#pragma once

#include <string_view>

#include "RichText.h"

namespace varkelo {

// Reads the plain RTF that our help documents and our own copy use. Hostile
// or damaged input never crashes or hangs it: group nesting is bounded,
// numbers are clamped, and what cannot be read is skipped.
RichDocument readRtf(std::string_view rtf);

}  // namespace varkelo

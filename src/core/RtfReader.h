#pragma once

#include <cstddef>
#include <string_view>

#include "core/RichText.h"

namespace varkelo {

// Groups nested deeper than this are skipped whole, text included.
inline constexpr std::size_t kMaxRtfGroupDepth = 1000;

// Reads the plain RTF that our help documents and our own copy use, as a
// rich edit loads a whole document: every \par ends a paragraph, and text
// (or a \pard) after the last one makes one more. Hostile or damaged input
// never crashes or hangs it: time is linear in the input, group nesting is
// bounded by kMaxRtfGroupDepth, numbers are clamped, and what cannot be read
// is skipped.
RichDocument readRtf(std::string_view rtf);

}  // namespace varkelo

#pragma once

namespace varkelo {

// Paragraph alignment, named relative to the control's reading order: in a
// right-to-left control taLeftJustify lies at the right edge.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TBiDiMode { bdLeftToRight, bdRightToLeft };

}  // namespace varkelo

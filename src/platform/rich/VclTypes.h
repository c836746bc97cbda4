#pragma once

#include <QColor>

namespace varkelo {

// Paragraph alignment, named relative to the control's reading order: in a
// right-to-left control taLeftJustify lies at the right edge.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TBiDiMode { bdLeftToRight, bdRightToLeft };

inline const QColor clMaroon{128, 0, 0};
inline const QColor clGreen{0, 128, 0};

}  // namespace varkelo

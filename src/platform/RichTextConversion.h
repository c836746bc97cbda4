#pragma once

#include <QTextCursor>

#include "RichText.h"

namespace varkelo {

// The selected part of a Qt document as our plain rich-text model: one
// paragraph per block the selection touches, one run per formatted fragment.
RichDocument toRichDocument(const QTextCursor& selection);

}  // namespace varkelo

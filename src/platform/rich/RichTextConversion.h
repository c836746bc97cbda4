#pragma once

#include <QTextCursor>
#include <QTextDocument>

#include "core/RichText.h"

namespace varkelo {

// The selected part of a Qt document as our plain rich-text model: one
// paragraph per block the selection touches, one run per formatted fragment.
RichDocument toRichDocument(const QTextCursor& selection);

// Replaces the whole content of `target` with `source` in one change that
// cannot be undone. Lengths become pixels at 96 dpi; a run without a colour
// shows in the view's text colour, one without a font in the document's
// default font.
void loadRichDocument(QTextDocument& target, const RichDocument& source);

}  // namespace varkelo

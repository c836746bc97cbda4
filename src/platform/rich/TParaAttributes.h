#pragma once

#include "platform/rich/VclTypes.h"

class QTextEdit;

namespace varkelo {

// The paragraph attributes of the paragraph that holds a rich-edit box's
// caret (or of every selected paragraph).
class TParaAttributes {
public:
    explicit TParaAttributes(QTextEdit& edit);

    TAlignment Alignment() const;
    // Mirrored in a right-to-left box: there taLeftJustify is the right edge.
    void SetAlignment(TAlignment alignment);

private:
    QTextEdit& edit_;
};

}  // namespace varkelo

#include "platform/rich/TParaAttributes.h"

#include <QTextCursor>
#include <QTextEdit>

namespace varkelo {

TParaAttributes::TParaAttributes(QTextEdit& edit) : edit_(edit) {}

TAlignment TParaAttributes::Alignment() const
{
    const Qt::Alignment edge = edit_.textCursor().blockFormat().alignment();
    if (edge & Qt::AlignHCenter)
        return taCenter;
    const bool mirrored = edit_.layoutDirection() == Qt::RightToLeft;
    // Without the absolute flag Qt's edges follow the reading order, as ours do.
    const bool leftEdge =
        (edge & Qt::AlignAbsolute) ? bool(edge & Qt::AlignLeft) : bool(edge & Qt::AlignRight) == mirrored;
    return leftEdge != mirrored ? taLeftJustify : taRightJustify;
}

void TParaAttributes::SetAlignment(TAlignment alignment)
{
    Qt::Alignment edge = Qt::AlignHCenter;
    if (alignment != taCenter) {
        const bool mirrored = edit_.layoutDirection() == Qt::RightToLeft;
        const bool leftEdge = (alignment == taLeftJustify) != mirrored;
        edge = (leftEdge ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute;
    }
    QTextCursor cursor = edit_.textCursor();
    QTextBlockFormat format;
    format.setAlignment(edge);
    cursor.mergeBlockFormat(format);
    edit_.setTextCursor(cursor);
}

}  // namespace varkelo

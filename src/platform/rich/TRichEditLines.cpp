#include "platform/rich/TRichEditLines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace varkelo {

TRichEditLines::TRichEditLines(QTextEdit& edit) : edit_(edit) {}

void TRichEditLines::BeginUpdate()
{
    if (updateDepth_++ == 0)
        edit_.viewport()->setUpdatesEnabled(false);
}

void TRichEditLines::EndUpdate()
{
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    edit_.viewport()->setUpdatesEnabled(true);
    edit_.viewport()->update();
}

void TRichEditLines::Add(const QString& text)
{
    QTextCursor cursor = edit_.textCursor();
    const QTextCharFormat insertion = edit_.currentCharFormat();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, insertion);
    cursor.insertBlock(cursor.blockFormat(), insertion);
    edit_.setTextCursor(cursor);
    edit_.setCurrentCharFormat(insertion);
}

}  // namespace varkelo

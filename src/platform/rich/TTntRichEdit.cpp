#include "platform/rich/TTntRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include "platform/rich/RichTextConversion.h"
#include "core/RtfWriter.h"
#include "core/Utf.h"

namespace varkelo {

TTntRichEdit::TTntRichEdit(QWidget* parent)
    : QTextEdit(parent), lines_(*this), selAttributes_(*this), paragraph_(*this)
{
    setAcceptRichText(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void TTntRichEdit::Clear()
{
    clear();
    setCurrentCharFormat(QTextCharFormat());
    SetBiDiMode(BiDiMode());
}

void TTntRichEdit::SelectAll() { selectAll(); }

void TTntRichEdit::CopyToClipboard()
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return;
    auto* mime = new QMimeData;
    const std::string rtf = writeRtf(toRichDocument(selection));
    const QByteArray rtfBytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
    mime->setData(QStringLiteral("text/rtf"), rtfBytes);
    mime->setData(QStringLiteral("text/richtext"), rtfBytes);
    mime->setHtml(selection.selection().toHtml());
    // Paragraph separators become plain line breaks for other programs.
    mime->setText(selection.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    QApplication::clipboard()->setMimeData(mime);
}

void TTntRichEdit::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    if (length > 0)
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

int TTntRichEdit::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

TBiDiMode TTntRichEdit::BiDiMode() const
{
    return layoutDirection() == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight;
}

void TTntRichEdit::SetBiDiMode(TBiDiMode mode)
{
    const Qt::LayoutDirection direction = mode == bdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    setLayoutDirection(direction);
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(direction);
    document()->setDefaultTextOption(option);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format;
        format.setLayoutDirection(direction);
        cursor.mergeBlockFormat(format);
    }
}

}  // namespace varkelo

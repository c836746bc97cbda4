#include "platform/rich/TTntRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>

#include "core/HtmlWriter.h"
#include "core/RtfWriter.h"
#include "platform/rich/RichTextConversion.h"

namespace varkelo {

TTntRichEdit::TTntRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void TTntRichEdit::LoadDocument(const RichDocument& content)
{
    loadRichDocument(*document(), content);
    moveCursor(QTextCursor::End);
}

void TTntRichEdit::SelectAll() { selectAll(); }

void TTntRichEdit::CopyToClipboard()
{
    if (textCursor().hasSelection())
        QApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

QMimeData* TTntRichEdit::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const RichDocument content = toRichDocument(selection);
    auto* mime = new QMimeData;
    const std::string rtf = writeRtf(content);
    const QByteArray rtfBytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
    mime->setData(QStringLiteral("text/rtf"), rtfBytes);
    mime->setData(QStringLiteral("text/richtext"), rtfBytes);
    mime->setHtml(QString::fromStdString(writeHtml(content)));
    // Paragraph separators become plain line breaks for other programs.
    mime->setText(selection.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    return mime;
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

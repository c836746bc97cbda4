#pragma once

#include <QTextEdit>

#include "core/RichText.h"
#include "platform/rich/VclTypes.h"

class QMimeData;

namespace varkelo {

// A multi-line Unicode rich-edit box that shows a composed rich document,
// with paragraph sides fixed on the page whatever its reading order, and a
// copy that carries RTF and HTML as well as plain text.
class TTntRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TTntRichEdit(QWidget* parent = nullptr);

    // Replaces the whole content in one change, repainted once, that cannot
    // be undone; the caret ends at the end of the text, so that what is
    // typed there takes the attributes of the last line.
    void LoadDocument(const RichDocument& content);

    void SelectAll();
    // The selection as RTF (text/rtf), HTML and plain Unicode text.
    void CopyToClipboard();
    // Shrinks the selection to its start and scrolls the caret into view.
    void SetSelLength(int length);
    int SelLength() const;

    TBiDiMode BiDiMode() const;
    // Right to left: every paragraph reads right to left, the scroll bar
    // stands at the left, and alignments are mirrored.
    void SetBiDiMode(TBiDiMode mode);

protected:
    // The forms of CopyToClipboard for every copy and drag, Ctrl+C included.
    QMimeData* createMimeDataFromSelection() const override;

    // Qt's members that mean what the operations above do, out of reach so
    // that no caller skips what those operations add (the load replaces
    // everything in one change, the copy carries RTF and HTML).
    using QTextEdit::append;
    using QTextEdit::clear;
    using QTextEdit::copy;
    using QTextEdit::selectAll;
    using QTextEdit::setAlignment;
    using QTextEdit::setCurrentFont;
    using QTextEdit::setFontFamily;
    using QTextEdit::setFontPointSize;
    using QTextEdit::setTextColor;
    using QWidget::setLayoutDirection;
};

}  // namespace varkelo

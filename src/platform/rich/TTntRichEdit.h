#pragma once

#include <QTextEdit>

#include "platform/rich/TParaAttributes.h"
#include "platform/rich/TRichEditLines.h"
#include "platform/rich/TTextAttributes.h"
#include "platform/rich/VclTypes.h"

namespace varkelo {

// A multi-line Unicode rich-edit box with the operations of a classic rich
// edit: insertion attributes, line appends, paragraph alignment relative to
// its reading order, and a copy that carries RTF as well as plain text.
class TTntRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TTntRichEdit(QWidget* parent = nullptr);

    // Removes all text; the empty paragraph left takes the box's defaults
    // (its own font, colour and the start edge of its reading order).
    void Clear();

    TRichEditLines& Lines() { return lines_; }
    TTextAttributes& SelAttributes() { return selAttributes_; }
    TParaAttributes& Paragraph() { return paragraph_; }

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
    // Qt's members that mean what the operations above do, out of reach so
    // that no caller skips what those operations add (Clear resets the
    // format and the reading order, the copy carries RTF).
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

private:
    TRichEditLines lines_;
    TTextAttributes selAttributes_;
    TParaAttributes paragraph_;
};

}  // namespace varkelo

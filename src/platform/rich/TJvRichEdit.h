#pragma once

#include <QTextEdit>

#include <string_view>

namespace varkelo {

// A rich-text view that takes its whole content from an RTF stream: lines
// wrap at the view's width, the vertical scroll bar shows only when the
// text is taller than the view, and the user may edit what it shows.
class TJvRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TJvRichEdit(QWidget* parent = nullptr);

    // Replaces everything the view holds, edits included, with the document
    // read from plain RTF. Damaged RTF loads as much as can be read.
    void LoadRtf(std::string_view rtf);

protected:
    // The other ways of replacing the content, out of reach: the view's
    // content comes from RTF only.
    using QTextEdit::setHtml;
    using QTextEdit::setMarkdown;
    using QTextEdit::setPlainText;
    using QTextEdit::setText;
};

}  // namespace varkelo

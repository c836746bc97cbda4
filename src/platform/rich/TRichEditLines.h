#pragma once

#include <QString>

class QTextEdit;

namespace varkelo {

// The lines of a rich-edit box: appending lines and suspending redraws.
class TRichEditLines {
public:
    explicit TRichEditLines(QTextEdit& edit);

    // Only the outermost pair of a nesting acts; EndUpdate repaints once.
    void BeginUpdate();
    void EndUpdate();

    // Inserts the text and a closing line break at the end, into the empty
    // last paragraph, with the insertion attributes; the caret ends in the
    // new empty last paragraph, which keeps the paragraph's alignment.
    void Add(const QString& text);

private:
    QTextEdit& edit_;
    int updateDepth_ = 0;
};

}  // namespace varkelo

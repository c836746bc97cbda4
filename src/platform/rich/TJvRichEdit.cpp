#include "platform/rich/TJvRichEdit.h"

#include "platform/rich/RichTextConversion.h"
#include "core/RtfReader.h"

namespace varkelo {

namespace {
// RTF's default tab width, half an inch, at 96 pixels per inch.
constexpr qreal kDefaultTabPixels = 48;
}  // namespace

TJvRichEdit::TJvRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(kDefaultTabPixels);
    document()->setDefaultTextOption(option);
}

void TJvRichEdit::LoadRtf(std::string_view rtf)
{
    const RichDocument content = readRtf(rtf);
    // A load is no edit: nothing before it can be undone afterwards.
    document()->setUndoRedoEnabled(false);
    loadRichDocument(*document(), content);
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

}  // namespace varkelo

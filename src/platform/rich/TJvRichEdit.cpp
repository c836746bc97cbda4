#include "platform/rich/TJvRichEdit.h"

#include "core/RtfReader.h"
#include "platform/rich/RichTextConversion.h"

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
    loadRichDocument(*document(), readRtf(rtf));
    moveCursor(QTextCursor::Start);
}

}  // namespace varkelo

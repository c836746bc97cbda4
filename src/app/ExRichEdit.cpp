#include "app/ExRichEdit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMimeData>

#include "core/KeyMap.h"
#include "platform/input/VirtualKey.h"

namespace varkelo {

TExRichEdit::TExRichEdit(QWidget* parent) : TRichEdit98(parent) {}

void TExRichEdit::SetPashto(bool on)
{
    pashto_ = on;
    setAttribute(Qt::WA_InputMethodEnabled, !on);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void TExRichEdit::PasteText(const QString& text)
{
    QMimeData pasted;
    pasted.setText(text);
    insertFromMimeData(&pasted);
}

// The text edit answers that it takes input-method text whatever its
// attribute says; in Pashto it must not, or composition would bypass the map.
QVariant TExRichEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && pashto_)
        return false;
    return TRichEdit98::inputMethodQuery(query);
}

// A system key (Alt without Ctrl) is neither recorded nor mapped.
bool TExRichEdit::KeyDown(QKeyEvent& event)
{
    const KeyState state = keyStateOf(event);
    if (!isSystemKey(state)) {
        lastKeyCode_ = virtualKeyOf(event);
        shiftDown_ = state.shiftDown;
        ctrlDown_ = state.ctrlDown;
    }
    return TRichEdit98::KeyDown(event);
}

bool TExRichEdit::Char(QKeyEvent& event)
{
    if (!pashto_ || ctrlDown_ || isSystemKey(keyStateOf(event)))
        return false;
    const auto mapped = pashtoCharacterFor(lastKeyCode_, shiftDown_);
    if (!mapped)
        return false;
    // A mapped character is refused at the length limit, as a typed one is:
    // the box never holds more than MaxLength characters.
    ReplaceSelection(QString(QChar(*mapped)));
    return true;
}

}  // namespace varkelo

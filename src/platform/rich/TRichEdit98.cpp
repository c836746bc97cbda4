#include "platform/rich/TRichEdit98.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include <limits>
#include <utility>

#include "core/PastedText.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/input/VirtualKey.h"
#include "platform/text/Utf16Text.h"

namespace varkelo {

TRichEdit98::TRichEdit98(QWidget* parent) : QTextEdit(parent), selAttributes_(*this), paragraph_(*this)
{
    setAcceptRichText(false);
    // One line that never wraps, yet as wide as the box: Qt's NoWrap mode
    // shrinks the page to the text, which would void the paragraph alignment.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    followLayoutDirection();
    connect(this, &QTextEdit::textChanged, this, &TRichEdit98::textMayHaveChanged);
}

// The characters as they are: Qt's plain-text export would turn a no-break
// space into an ordinary one.
QString TRichEdit98::Text() const
{
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(QLatin1Char('\n'));
}

void TRichEdit98::Clear() { clear(); }

void TRichEdit98::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TRichEdit98::SetMaxLength(int characters) { maxLength_ = characters; }

QString TRichEdit98::DefaultFontName() const { return namedFamily(font()); }

void TRichEdit98::SetDefaultFontName(const QString& family)
{
    QFont defaultFont = font();
    defaultFont.setFamilies(shownFamilies(family));
    setFont(defaultFont);
}

int TRichEdit98::DefaultFontSize() const
{
    const QFont defaultFont = font();
    if (defaultFont.pointSizeF() > 0)
        return qRound(defaultFont.pointSizeF());
    return qRound(defaultFont.pixelSize() * 72.0 / logicalDpiY());
}

void TRichEdit98::SetDefaultFontSize(int points)
{
    QFont defaultFont = font();
    defaultFont.setPointSize(points);
    setFont(defaultFont);
}

bool TRichEdit98::KeyDown(QKeyEvent& event)
{
    if (!OnKeyDown)
        return false;
    std::uint16_t key = virtualKeyOf(event);
    if (key == 0)
        return false;
    OnKeyDown(key, event.modifiers());
    return key == 0;
}

bool TRichEdit98::Char(QKeyEvent&) { return false; }

bool TRichEdit98::ReplaceSelection(const QString& text)
{
    QTextCursor cursor = textCursor();
    if (text.size() > roomFor(cursor))
        return false;
    cursor.insertText(text);
    setTextCursor(cursor);
    return true;
}

void TRichEdit98::keyPressEvent(QKeyEvent* event)
{
    handlingKey_ = true;
    handleKeyPress(event);
    handlingKey_ = false;
    if (std::exchange(changedByKey_, false)) {
        // Painted now, with the caret where the key left it; the window's
        // other controls follow in the next frame.
        viewport()->repaint();
        emit changed();
    }
}

void TRichEdit98::handleKeyPress(QKeyEvent* event)
{
    if (KeyDown(*event) || Char(*event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    // One line only: a line break never gets in, whoever lets Enter through.
    // And Alt combinations are system keys, which type nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        (printable && isSystemKey(keyStateOf(*event)))) {
        event->accept();
        return;
    }
    if (printable && !(event->modifiers() & Qt::ControlModifier) && text.size() > roomFor(textCursor())) {
        event->accept();
        return;
    }
    // Ctrl shortcuts (select all, copy, paste, undo) stay on their keys
    // when the layout writes no Latin letter on them.
    const std::uint16_t code = virtualKeyOf(*event);
    const bool letter = code >= 'A' && code <= 'Z';
    if (letter && keyStateOf(*event).ctrlDown && !event->modifiers().testFlag(Qt::GroupSwitchModifier) &&
        event->key() != Qt::Key_A + (code - 'A')) {
        QKeyEvent latin(event->type(), Qt::Key_A + (code - 'A'), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat());
        QTextEdit::keyPressEvent(&latin);
        event->setAccepted(latin.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TRichEdit98::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        followLayoutDirection();
    QTextEdit::changeEvent(event);
}

bool TRichEdit98::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TRichEdit98::insertFromMimeData(const QMimeData* source)
{
    // Pasted text goes in up to its first line break, as far as the limit allows,
    // with anything that is not a whole valid character made visible as U+FFFD.
    const QString pasted = source->text();
    QTextCursor cursor = textCursor();
    const std::u16string line = pastedLine(toU16View(pasted), static_cast<std::size_t>(std::max(0, roomFor(cursor))));
    if (line.empty())
        return;
    cursor.insertText(QString::fromStdU16String(line));
    setTextCursor(cursor);
}

int TRichEdit98::roomFor(const QTextCursor& cursor) const
{
    if (maxLength_ <= 0)
        return std::numeric_limits<int>::max();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return maxLength_ - (static_cast<int>(Text().size()) - selected);
}

// The box has no reading order of its own: its paragraphs take the one its
// parent gives it, so that a right-to-left parent makes right-to-left text.
void TRichEdit98::followLayoutDirection()
{
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(layoutDirection());
    document()->setDefaultTextOption(option);
}

void TRichEdit98::textMayHaveChanged()
{
    // Qt also reports changes of format alone; only a change of the text counts.
    const QString text = Text();
    if (text == lastText_)
        return;
    lastText_ = text;
    if (handlingKey_)
        changedByKey_ = true;
    else
        emit changed();
}

}  // namespace varkelo

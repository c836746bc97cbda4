#pragma once

#include <QTextEdit>

#include <cstdint>
#include <functional>

#include "platform/rich/TParaAttributes.h"
#include "platform/rich/TTextAttributes.h"

namespace varkelo {

// A one-line Unicode rich-edit box in the manner of a classic rich edit:
// key-down and character handling as separate steps that subclasses can
// take over, an OnKeyDown that can swallow a key by zeroing its code, the
// changed signal after every change of the text, and a length limit. A
// change typed at a key is on the screen before changed is raised: what
// the handlers then do (a search, another control filled) does not hold up
// the echo of the key.
class TRichEdit98 : public QTextEdit {
    Q_OBJECT
public:
    // Receives the key's virtual-key code and the modifiers; setting the code
    // to 0 swallows the key.
    using KeyDownHandler = std::function<void(std::uint16_t& key, Qt::KeyboardModifiers shift)>;

    explicit TRichEdit98(QWidget* parent = nullptr);

    QString Text() const;
    void Clear();
    void SetFocus();

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int characters);

    TTextAttributes& SelAttributes() { return selAttributes_; }
    // The default character format: the font of text without a format of its own.
    QString DefaultFontName() const;
    void SetDefaultFontName(const QString& family);
    int DefaultFontSize() const;
    void SetDefaultFontSize(int points);
    TParaAttributes& Paragraph() { return paragraph_; }

    KeyDownHandler OnKeyDown;

signals:
    void changed();

protected:
    // The key-down step: runs OnKeyDown; true when the key was swallowed.
    virtual bool KeyDown(QKeyEvent& event);
    // The character step for every key not swallowed, with or without text
    // (a dead key has none); true when handled, false for the box's own
    // handling of the key.
    virtual bool Char(QKeyEvent& event);

    // Puts `text` in place of the selection as one undoable edit, within the
    // length limit: false, and nothing changed, when it would not fit.
    bool ReplaceSelection(const QString& text);

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

    // Qt's members that mean what the operations above do, out of reach so
    // that no caller skips what those operations add (Text keeps no-break
    // spaces, changed ignores changes of format alone).
    using QTextEdit::clear;
    using QTextEdit::fontFamily;
    using QTextEdit::fontPointSize;
    using QTextEdit::setAlignment;
    using QTextEdit::setCurrentFont;
    using QTextEdit::setFontFamily;
    using QTextEdit::setFontPointSize;
    using QTextEdit::setTextColor;
    using QTextEdit::textChanged;
    using QTextEdit::toPlainText;
    using QWidget::setFocus;

private:
    void handleKeyPress(QKeyEvent* event);
    int roomFor(const QTextCursor& cursor) const;
    void textMayHaveChanged();
    void followLayoutDirection();

    int maxLength_ = 0;
    QString lastText_;
    bool handlingKey_ = false;
    bool changedByKey_ = false;
    TTextAttributes selAttributes_;
    TParaAttributes paragraph_;
};

}  // namespace varkelo

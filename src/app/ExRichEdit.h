#pragma once

#include <cstdint>

#include "platform/rich/TRichEdit98.h"

namespace varkelo {

// The search box: a one-line rich edit that, while Pashto is on, types
// Pashto from the keys of a US keyboard, at the same places on any layout.
// Every key-down is recorded before the box's OnKeyDown runs; the character
// of a mapped key is then replaced by the key's Pashto entry for the
// recorded Shift state.
class TExRichEdit : public TRichEdit98 {
    Q_OBJECT
public:
    explicit TExRichEdit(QWidget* parent = nullptr);

    bool Pashto() const { return pashto_; }
    // While on, the keyboard's input method and dead keys stand aside, so
    // that every mapped key reaches the map.
    void SetPashto(bool on);

    // Puts `text` in place of the selection as a paste does: it is text, not
    // keys, so the Pashto key map stays out of it.
    void PasteText(const QString& text);

    // The record of the last key-down; 0 and false before the first one.
    std::uint16_t LastKeyCode() const { return lastKeyCode_; }
    bool ShiftDown() const { return shiftDown_; }
    bool CtrlDown() const { return ctrlDown_; }

protected:
    bool KeyDown(QKeyEvent& event) override;
    bool Char(QKeyEvent& event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    bool pashto_ = false;
    std::uint16_t lastKeyCode_ = 0;
    bool shiftDown_ = false;
    bool ctrlDown_ = false;
};

}  // namespace varkelo

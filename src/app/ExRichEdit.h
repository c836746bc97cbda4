#pragma once

#include "TRichEdit98.h"

namespace varkelo {

// The search box: a one-line rich edit that, while Pashto is on, types
// Pashto from the keys of a US keyboard.
class TExRichEdit : public TRichEdit98 {
    Q_OBJECT
public:
    explicit TExRichEdit(QWidget* parent = nullptr);

    bool Pashto() const { return pashto_; }
    void SetPashto(bool on) { pashto_ = on; }

private:
    bool pashto_ = false;
};

}  // namespace varkelo

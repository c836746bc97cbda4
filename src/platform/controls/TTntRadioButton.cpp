#include "platform/controls/TTntRadioButton.h"

namespace varkelo {
namespace {

Qt::FocusPolicy focusPolicyFor(bool checked) { return checked ? Qt::StrongFocus : Qt::ClickFocus; }

}  // namespace

TTntRadioButton::TTntRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFocusPolicy(focusPolicyFor(isChecked()));
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { setFocusPolicy(focusPolicyFor(checked)); });
}

}  // namespace varkelo

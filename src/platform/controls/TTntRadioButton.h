#pragma once

#include <QRadioButton>

namespace varkelo {

// A radio button that is a tab stop exactly while it is checked, so the
// Tab key enters a group of them at its checked button and skips the
// others; clicking or the arrow keys still reach every button.
class TTntRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TTntRadioButton(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace varkelo

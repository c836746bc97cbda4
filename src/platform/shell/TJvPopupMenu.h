#pragma once

#include <QMenu>

namespace varkelo {

// A pop-up menu whose item captions are drawn right-aligned with
// right-to-left reading order, so short captions line up at their right
// ends, while the menu itself stays left to right.
class TJvPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TJvPopupMenu(QWidget* owner = nullptr);
};

}  // namespace varkelo

#pragma once

#include <QObject>

class QSessionManager;

namespace varkelo {

class TForm1;

// The main window's residence in the notification area: the tray icon with
// its tooltip and its menu (Show, Hide, Exit), built into the window's named
// members, and the session's log-off or shutdown question put to the window
// as a close request is. The window wires the menu to its own handlers.
class TrayResidence : public QObject {
    Q_OBJECT
public:
    explicit TrayResidence(TForm1& form);

private:
    void buildMenu();
    void buildIcon();
    void commitDataRequested(QSessionManager& manager);

    TForm1& form_;
};

}  // namespace varkelo

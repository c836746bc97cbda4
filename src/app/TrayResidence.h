#pragma once

#include <QObject>

#include <functional>

class QSessionManager;
class QWidget;

namespace varkelo {

struct MainWindowControls;

// The main window's residence in the notification area: the tray icon with
// its tooltip and its menu (Show, Hide, Exit), built into the controls'
// tray members, and the session's log-off or shutdown question put to the
// window's close query. The window wires the menu to its own handlers.
class TrayResidence : public QObject {
    Q_OBJECT
public:
    // `closeQuery` answers whether the window may close for good.
    TrayResidence(QWidget& window, MainWindowControls& controls, std::function<bool()> closeQuery);

private:
    void buildMenu(MainWindowControls& controls);
    void buildIcon(MainWindowControls& controls);
    void commitDataRequested(QSessionManager& manager);

    QWidget& window_;
    const std::function<bool()> closeQuery_;
};

}  // namespace varkelo

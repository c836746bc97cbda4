#include "app/TrayResidence.h"

#include <QAction>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

#include <utility>

#include "core/Version.h"
#include "platform/shell/TJvPopupMenu.h"
#include "platform/shell/TJvTrayIcon.h"
#include "app/AfterFirstFrame.h"
#include "app/MainWindowControls.h"
#include "app/ProgramIcon.h"

namespace varkelo {

TrayResidence::TrayResidence(QWidget& window, MainWindowControls& controls, std::function<bool()> closeQuery)
    : QObject(&window), window_(window), closeQuery_(std::move(closeQuery))
{
    buildMenu(controls);
    buildIcon(controls);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TrayResidence::commitDataRequested);
}

void TrayResidence::buildMenu(MainWindowControls& controls)
{
    controls.JvPopupMenu1 = new TJvPopupMenu(&window_);
    controls.Show1 = controls.JvPopupMenu1->addAction(QStringLiteral("Show"));
    controls.Hide1 = controls.JvPopupMenu1->addAction(QStringLiteral("Hide"));
    controls.N1 = controls.JvPopupMenu1->addSeparator();
    controls.Exit1 = controls.JvPopupMenu1->addAction(QStringLiteral("Exit"));
}

void TrayResidence::buildIcon(MainWindowControls& controls)
{
    controls.JvTrayIcon1 = new TJvTrayIcon(&window_);
    controls.JvTrayIcon1->SetIcon(trayIconImage());
    controls.JvTrayIcon1->SetHint(QStringLiteral(":: Varkelo :: v") + QString::fromUtf8(kVersion) +
                                  QStringLiteral(",\r\n\r\nThe Varkelo developers\r\nhttps://varkelo.example.org"));
    controls.JvTrayIcon1->SetPopupMenu(controls.JvPopupMenu1);
    // Docking in the notification area costs round trips to the display and
    // a bus call: the window's first frame comes first.
    new AfterFirstFrame(window_, [icon = controls.JvTrayIcon1] { icon->SetActive(true); });
}

// Log-off and shutdown ask the main window, as a close request does.
void TrayResidence::commitDataRequested(QSessionManager& manager)
{
    if (!closeQuery_() && manager.allowsInteraction())
        manager.cancel();
}

}  // namespace varkelo

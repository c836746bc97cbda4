#include "app/TrayResidence.h"

#include <QAction>
#include <QGuiApplication>
#include <QSessionManager>

#include "core/Version.h"
#include "platform/shell/TJvPopupMenu.h"
#include "platform/shell/TJvTrayIcon.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"

namespace varkelo {

TrayResidence::TrayResidence(TForm1& form) : QObject(&form), form_(form)
{
    buildMenu();
    buildIcon();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TrayResidence::commitDataRequested);
}

void TrayResidence::buildMenu()
{
    form_.JvPopupMenu1 = new TJvPopupMenu(&form_);
    form_.Show1 = form_.JvPopupMenu1->addAction(QStringLiteral("Show"));
    form_.Hide1 = form_.JvPopupMenu1->addAction(QStringLiteral("Hide"));
    form_.N1 = form_.JvPopupMenu1->addSeparator();
    form_.Exit1 = form_.JvPopupMenu1->addAction(QStringLiteral("Exit"));
}

void TrayResidence::buildIcon()
{
    form_.JvTrayIcon1 = new TJvTrayIcon(&form_);
    form_.JvTrayIcon1->SetIcon(trayIconImage());
    form_.JvTrayIcon1->SetHint(QStringLiteral(":: Varkelo :: v") + QString::fromUtf8(kVersion) +
                               QStringLiteral(",\r\n\r\nThe Varkelo developers\r\nhttps://varkelo.example.org"));
    form_.JvTrayIcon1->SetPopupMenu(form_.JvPopupMenu1);
    form_.JvTrayIcon1->SetActive(true);
}

// Log-off and shutdown ask the main window, as a close request does.
void TrayResidence::commitDataRequested(QSessionManager& manager)
{
    if (!form_.CloseQuery() && manager.allowsInteraction())
        manager.cancel();
}

}  // namespace varkelo

#include "platform/shell/TJvTrayIcon.h"

#include <QApplication>
#include <QMenu>
#include <QStyleHints>
#include <QWidget>

namespace varkelo {

TJvTrayIcon::TJvTrayIcon(QObject* owner) : QObject(owner)
{
    connect(&trayIcon_, &QSystemTrayIcon::activated, this, &TJvTrayIcon::activated);
    qApp->installEventFilter(this);
}

TJvTrayIcon::~TJvTrayIcon() { trayIcon_.hide(); }

// An X11 notification area embeds a window of the icon's own, made anew
// whenever a notification area appears. Its tooltip must show while no
// window of the program is active, as it always is for a resident program.
bool TJvTrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && watched->inherits("QSystemTrayIconSys"))
        static_cast<QWidget*>(watched)->setAttribute(Qt::WA_AlwaysShowToolTips);
    return false;
}

void TJvTrayIcon::SetActive(bool on)
{
    active_ = on;
    if (on) {
        // The icon, not a window, keeps the program alive: hiding or closing
        // the last visible window must not end it.
        QApplication::setQuitOnLastWindowClosed(false);
        trayIcon_.show();
    } else {
        trayIcon_.hide();
    }
}

void TJvTrayIcon::SetIcon(const QIcon& icon) { trayIcon_.setIcon(icon); }

void TJvTrayIcon::SetHint(const QString& hint)
{
    hint_ = hint;
    // The limit counts the text as given, line breaks of two characters included.
    QString shown = hint.left(kHintLimit);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (shown.endsWith(QLatin1Char('\r')))
        shown.chop(1);
    trayIcon_.setToolTip(shown);
}

bool TJvTrayIcon::NotificationAreaExists()
{
    const QString platform = QGuiApplication::platformName();
    return QSystemTrayIcon::isSystemTrayAvailable() || platform == QLatin1String("offscreen") ||
           platform == QLatin1String("minimal");
}

void TJvTrayIcon::SetPopupMenu(QMenu* menu) { trayIcon_.setContextMenu(menu); }

void TJvTrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        lastClick_.invalidate();
        emit doubleClicked();
        return;
    }
    if (reason != QSystemTrayIcon::Trigger)
        return;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (lastClick_.isValid() && lastClick_.elapsed() <= interval) {
        lastClick_.invalidate();
        emit doubleClicked();
        return;
    }
    lastClick_.start();
}

}  // namespace varkelo

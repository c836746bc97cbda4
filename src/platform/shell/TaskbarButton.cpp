#include "platform/shell/TaskbarButton.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include "platform/shell/X11Window.h"

namespace varkelo {

TaskbarButton::TaskbarButton(QWidget* mainWindow, const QList<QWidget*>& otherWindows)
    : QObject(mainWindow), mainWindow_(mainWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    for (QWidget* window : otherWindows) {
        otherWindows_ << window;
        window->installEventFilter(this);
    }
    mainWindow_->installEventFilter(this);
    standIn_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    standIn_->setWindowTitle(mainWindow_->windowTitle());
    standIn_->setWindowIcon(mainWindow_->windowIcon());
    standIn_->setAttribute(Qt::WA_QuitOnClose, false);
    standIn_->resize(1, 1);
    standIn_->installEventFilter(this);
}

TaskbarButton::~TaskbarButton() { delete standIn_; }

bool TaskbarButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == standIn_) {
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            emit closeRequested();
            return true;
        case QEvent::WindowActivate:
            // Chosen on the taskbar: the window manager brought the stand-in
            // up; the window it stands for goes to the front instead.
            QTimer::singleShot(0, this, &TaskbarButton::bringOtherWindowForward);
            return false;
        default: return false;
        }
    }
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && window != mainWindow_)
        X11Window::SkipTaskbar(*window);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &TaskbarButton::update);
    return false;
}

void TaskbarButton::update()
{
    bool otherShows = false;
    for (const QPointer<QWidget>& window : otherWindows_)
        otherShows = otherShows || (window && window->isVisible());
    const bool standInNeeded = otherShows && !mainWindow_->isVisible();
    if (standInNeeded && !standIn_->isVisible())
        standIn_->showMinimized();
    else if (!standInNeeded && standIn_->isVisible())
        standIn_->hide();
}

void TaskbarButton::bringOtherWindowForward()
{
    for (const QPointer<QWidget>& window : otherWindows_) {
        if (window && window->isVisible()) {
            window->raise();
            window->activateWindow();
            break;
        }
    }
    if (standIn_->isVisible())
        standIn_->showMinimized();
}

}  // namespace varkelo

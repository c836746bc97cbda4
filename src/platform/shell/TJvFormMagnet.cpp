#include "platform/shell/TJvFormMagnet.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "core/MagnetGeometry.h"

namespace varkelo {
namespace {

ScreenRect toScreenRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

bool platformPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Windows the user sees as the program's own: not menus, tips or the tray
// icon's embedded window, which bypass the window manager.
bool isUserWindow(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return window->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) &&
           !window->windowFlags().testFlag(Qt::BypassWindowManagerHint);
}

}  // namespace

TJvFormMagnet::TJvFormMagnet(QWidget* form) : QObject(form), form_(form) {}

void TJvFormMagnet::SetActive(bool on)
{
    if (on == active_)
        return;
    active_ = on && platformPlacesWindows();
    if (active_)
        form_->installEventFilter(this);
    else
        form_->removeEventFilter(this);
    lastFrame_ = form_->isVisible() ? form_->frameGeometry() : QRect();
}

bool TJvFormMagnet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != form_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize: lastFrame_ = form_->frameGeometry(); break;
    case QEvent::Hide: lastFrame_ = QRect(); break;
    case QEvent::Move:
        // A move we make ourselves, and the placing before the window shows,
        // are not the user's drag. Nor is what a window manager reports while
        // it frames the window it maps: openbox reparents the client into a
        // new frame, where for a moment it stands at the screen's corner.
        // Taken for a drag, that corner was pulled onto the edge, and the
        // pull, carried out after openbox had centred the window, left it in
        // the corner on some starts of a busy machine. The user sees, and
        // drags, only an exposed window.
        if (!form_->windowHandle() || !form_->windowHandle()->isExposed())
            lastFrame_ = lastFrame_.isValid() ? form_->frameGeometry() : QRect();
        else if (!placing_ && lastFrame_.isValid())
            formMoved();
        break;
    default: break;
    }
    return false;
}

void TJvFormMagnet::formMoved()
{
    const QRect before = lastFrame_;
    QRect frame = form_->frameGeometry();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const ScreenPoint snapped =
            snapToWorkArea(toScreenRect(frame), toScreenRect(screen->availableGeometry()), area_);
        if (snapped.left != frame.left() || snapped.top != frame.top()) {
            frame.moveTopLeft(QPoint(snapped.left, snapped.top));
            placing_ = true;
            form_->move(frame.topLeft());
            placing_ = false;
        }
    }
    lastFrame_ = frame;
    moveGluedWindows(before, frame.topLeft() - before.topLeft());
}

void TJvFormMagnet::moveGluedWindows(const QRect& before, const QPoint& offset)
{
    if (offset.isNull())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == form_ || !isUserWindow(window))
            continue;
        if (liesEdgeToEdge(toScreenRect(before), toScreenRect(window->frameGeometry())))
            window->move(window->pos() + offset);
    }
}

}  // namespace varkelo

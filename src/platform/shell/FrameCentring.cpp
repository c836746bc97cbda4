#include "platform/shell/FrameCentring.h"

#include <QWidget>

#include "core/WindowPlacement.h"
#include "platform/shell/X11Window.h"

namespace varkelo {

void FrameCentring::CentreOn(QWidget& window, const QRect& area, const QMargins& assumedFrame)
{
    QMargins frame = X11Window::FrameExtents(window);
    if (frame.isNull())
        frame = assumedFrame;
    const QSize outer = window.size().grownBy(frame);
    const ScreenPoint corner =
        centredOn({area.x(), area.y(), area.width(), area.height()}, outer.width(), outer.height());
    window.setGeometry(QRect(QPoint(corner.left + frame.left(), corner.top + frame.top()), window.size()));
}

}  // namespace varkelo

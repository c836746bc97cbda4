#include "platform/shell/X11Window.h"

#include <QWidget>
#include <QWindow>

// Built where there is no X11 at all (Windows, macOS): what Qt knows of the
// frame, and a taskbar that the platform's own rules govern.
namespace varkelo {

QMargins X11Window::FrameExtents(QWidget& window)
{
    window.winId();
    return window.windowHandle()->frameMargins();
}

void X11Window::SkipTaskbar(QWidget&) {}

}  // namespace varkelo

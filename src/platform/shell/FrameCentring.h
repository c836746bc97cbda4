#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace varkelo {

// Places a hidden top-level window so that its frame, title bar included,
// stands centred on an area when it first shows.
class FrameCentring {
public:
    // The outer size is the client's grown by the frame the window manager
    // will give it (X11Window::FrameExtents); where nobody tells, by
    // `assumedFrame`. The client goes inside the frame's corner, which
    // leaves nothing to the window system's guess. Off the left or top of
    // the screen is never chosen (centredOn).
    static void CentreOn(QWidget& window, const QRect& area, const QMargins& assumedFrame = {});
};

}  // namespace varkelo

#pragma once

#include <QMargins>

class QWidget;

namespace varkelo {

// What an X11 window manager is asked or told about a top-level window
// before it maps. Elsewhere (Wayland, offscreen, Windows) each operation
// falls back to what Qt knows or does nothing.
class X11Window {
public:
    // The frame the window manager gives the window, known before the
    // window first shows: asked for with _NET_REQUEST_FRAME_EXTENTS, so a
    // place computed from the outer size needs no correction once mapped.
    // Empty margins where nobody frames the window or nobody answers.
    static QMargins FrameExtents(QWidget& window);

    // Keeps the window out of taskbars; applies to the next
    // mapping, so call it while the window is hidden.
    static void SkipTaskbar(QWidget& window);
};

}  // namespace varkelo

#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "RgbImage.h"

namespace varkelo {

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A rectangle of the X server's screen, read as the user sees it (from the
// root window, so whichever window is on top there counts), and the
// drawing done anywhere on the screen, through the DAMAGE extension.
// Errors throw std::runtime_error with what went wrong.
class ScreenArea {
public:
    // `area` is relative to `window`'s top-left corner when a window is
    // given (the whole window when no area is), else to the screen's (the
    // whole screen); it is clipped to the screen.
    ScreenArea(std::optional<xcb_window_t> window, std::optional<Rectangle> area);
    ~ScreenArea();
    ScreenArea(const ScreenArea&) = delete;
    ScreenArea& operator=(const ScreenArea&) = delete;

    Rectangle rectangle() const { return rectangle_; }
    RgbImage capture();

    // Asks for a report of the next drawing; false when the server has no DAMAGE.
    bool watchDrawing();
    // For poll(): readable when the server has sent something.
    int descriptor() const;
    // Reads what the server has sent; true when drawing was reported since
    // the last call, which also asks for the next report.
    bool takeDrawingReports();

private:
    void readPixelFormat();

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    Rectangle rectangle_;
    int redShift_ = 16;
    int greenShift_ = 8;
    int blueShift_ = 0;
    std::uint32_t damage_ = 0;
    int damageEvent_ = -1;
};

}  // namespace varkelo

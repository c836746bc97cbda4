#pragma once

namespace varkelo {

// Screen rectangles in pixels; for a window these are its outer bounds,
// frame and title bar included.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenPoint {
    int left = 0;
    int top = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Top left corner of a window of the given outer size centred on `host`.
// Halves are truncated toward zero and a coordinate that would fall off the
// left or top of the screen is raised to 0, so the title bar stays reachable.
ScreenPoint centredOn(const ScreenRect& host, int width, int height);

}  // namespace varkelo

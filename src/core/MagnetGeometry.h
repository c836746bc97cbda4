#pragma once

#include "core/WindowPlacement.h"

namespace varkelo {

// The screen magnet. `proposed` is where the user's drag would put the
// window. An edge that comes within `reach` pixels of the same edge of the
// work area, from inside or outside, is pulled onto it; a drag that pushes
// on further past the edge leaves the window where the drag puts it. Left
// and top win over right and bottom when a window is nearly as large as the
// work area. Returns the window's new top left corner.
ScreenPoint snapToWorkArea(const ScreenRect& proposed, const ScreenRect& workArea, int reach);

// The form glue: `other` lies edge to edge with `main` when its left edge is
// on main's right edge line, its top on main's bottom line, its right on
// main's left line or its bottom on main's top line (right and bottom being
// the first column and row past a window); each test compares that one
// coordinate only.
bool liesEdgeToEdge(const ScreenRect& main, const ScreenRect& other);

}  // namespace varkelo

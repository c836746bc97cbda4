#include "core/MagnetGeometry.h"

#include <cstdlib>

namespace varkelo {
namespace {

// One axis of the screen magnet: the window spans [start, start + extent),
// the area [areaStart, areaStart + areaExtent).
int snapAxis(int start, int extent, int areaStart, int areaExtent, int reach)
{
    if (std::abs(start - areaStart) <= reach)
        return areaStart;
    const int areaEnd = areaStart + areaExtent;
    if (std::abs(start + extent - areaEnd) <= reach)
        return areaEnd - extent;
    return start;
}

}  // namespace

ScreenPoint snapToWorkArea(const ScreenRect& proposed, const ScreenRect& workArea, int reach)
{
    return {snapAxis(proposed.left, proposed.width, workArea.left, workArea.width, reach),
            snapAxis(proposed.top, proposed.height, workArea.top, workArea.height, reach)};
}

bool liesEdgeToEdge(const ScreenRect& main, const ScreenRect& other)
{
    return other.left == main.left + main.width || other.top == main.top + main.height ||
           other.left + other.width == main.left || other.top + other.height == main.top;
}

}  // namespace varkelo

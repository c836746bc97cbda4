#include "core/WindowPlacement.h"

#include <algorithm>

namespace varkelo {
namespace {

// C++ division truncates toward zero, which is the rounding wanted here.
int centredStart(int hostStart, int hostExtent, int extent)
{
    return std::max(0, hostStart + (hostExtent - extent) / 2);
}

}  // namespace

ScreenPoint centredOn(const ScreenRect& host, int width, int height)
{
    return {centredStart(host.left, host.width, width), centredStart(host.top, host.height, height)};
}

}  // namespace varkelo

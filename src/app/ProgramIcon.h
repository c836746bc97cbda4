#pragma once

#include <QIcon>

namespace varkelo {

// The program icon with its four images (48, 40, 32 and 16 pixels).
QIcon programIcon();

// The image the notification area shows: the icon's 16-pixel image alone.
QIcon trayIconImage();

}  // namespace varkelo

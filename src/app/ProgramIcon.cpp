#include "app/ProgramIcon.h"

#include <QString>

namespace varkelo {
namespace {

QString imageOfSize(int pixels) { return QStringLiteral(":/icons/varkelo-%1.png").arg(pixels); }

}  // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const int pixels : {48, 40, 32, 16})
        icon.addFile(imageOfSize(pixels), QSize(pixels, pixels));
    return icon;
}

QIcon trayIconImage() { return QIcon(imageOfSize(16)); }

}  // namespace varkelo

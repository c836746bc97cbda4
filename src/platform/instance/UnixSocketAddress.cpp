#include "platform/instance/UnixSocketAddress.h"

#include <QFile>

#include <cstring>

namespace varkelo {

UnixSocketAddress::UnixSocketAddress(const QString& path)
{
    address_.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The terminating null must fit as well.
    constexpr qsizetype room = sizeof address_.sun_path - 1;
    if (encoded.isEmpty())
        problem_ = QStringLiteral("an empty path");
    else if (encoded.size() > room)
        problem_ =
            QStringLiteral("the path is %1 bytes long; a socket's may be at most %2").arg(encoded.size()).arg(room);
    else if (encoded.contains('\0'))
        problem_ = QStringLiteral("the path holds a null character");
    else
        std::memcpy(address_.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

}  // namespace varkelo

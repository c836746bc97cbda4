#include "platform/instance/InstanceName.h"

#include <QCryptographicHash>
#include <QDir>

#include "platform/instance/WindowsUser.h"

namespace varkelo {

// The user's security identifier and the log-on session keep apart users
// and sessions, for named pipes are seen machine-wide. The name starts
// with the user's temporary folder, which a pipe name may hold, so that
// the lock file beside it is the user's own.
QString InstanceName::ofThisSession(QString* problem)
{
    const QString sid = WindowsUser::ofProcess(::GetCurrentProcess()).identifier();
    if (sid.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("the user's security identifier cannot be read");
        return {};
    }
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    const QByteArray name = QCryptographicHash::hash((sid + QLatin1Char('\n') + QString::number(session)).toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QDir::tempPath() + QStringLiteral("/varkelo-") + QString::fromLatin1(name);
}

QStringList InstanceName::othersBeside(const QString&) { return {}; }

}  // namespace varkelo

#include "platform/instance/InstanceName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

#include "core/Environment.h"
#include "core/SessionSocketPath.h"

namespace varkelo {
namespace {

bool isOurName(const QString& name)
{
    constexpr auto prefix = static_cast<qsizetype>(kSessionSocketPrefix.size());
    return name.size() == prefix + static_cast<qsizetype>(kSessionHashLength) &&
           name.startsWith(QLatin1String(kSessionSocketPrefix.data(), prefix)) &&
           std::all_of(name.begin() + prefix, name.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

}  // namespace

QString InstanceName::ofThisSession(QString* problem)
{
    std::string why;
    const std::string path = sessionSocketPath(processEnvironment, thisHostName(), &why);
    if (path.empty() && problem)
        *problem = QString::fromLocal8Bit(why);
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QStringList InstanceName::othersBeside(const QString& name)
{
    const QString folder = QFileInfo(name).absolutePath();
    QStringList others;
    for (const QString& entry : QDir(folder).entryList(QDir::System)) {
        const QString path = folder + QLatin1Char('/') + entry;
        if (isOurName(entry) && path != name)
            others.append(path);
    }
    return others;
}

}  // namespace varkelo

#include "platform/instance/InstanceName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/Environment.h"
#include "core/XdgFolders.h"

namespace varkelo {
namespace {

constexpr char kPrefix[] = "varkelo-";
constexpr qsizetype kHashLength = 16;

QString qPath(const std::filesystem::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

// Plain string tests rather than regular expressions, whose engine would
// be loaded and compiled at every start for these checks.
bool allAsciiDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool isOurName(const QString& name)
{
    constexpr qsizetype prefix = sizeof kPrefix - 1;
    return name.size() == prefix + kHashLength && name.startsWith(QLatin1String(kPrefix)) &&
           std::all_of(name.begin() + prefix, name.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// ":0", ":0.0" and "unix:0" all name display 0 of the local server; the
// screen number and the explicit local transport do not make another session.
QString normalisedDisplay(const QString& display)
{
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon == -1)
        return display;
    const QStringView number = QStringView(display).mid(colon + 1);
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    const QStringView server = dot == -1 ? number : number.left(dot);
    if (!allAsciiDigits(server) || (dot != -1 && !allAsciiDigits(number.mid(dot + 1))))
        return display;
    const QStringView host = QStringView(display).left(colon);
    return (host == QLatin1String("unix") ? QString() : host.toString()) + QLatin1Char(':') +
           QString::number(server.toULongLong());
}

// "wayland-0" is a name in the runtime folder, so it and the full path of
// that socket are one compositor.
QString normalisedWaylandDisplay(const QString& display, const XdgFolders& folders)
{
    if (QDir::isAbsolutePath(display) || !folders.runtimeDir)
        return QDir::cleanPath(display);
    return QDir::cleanPath(qPath(*folders.runtimeDir) + QLatin1Char('/') + display);
}

// Empty when `path` is a folder that only this user can enter and change:
// a real folder (no link), owned by the user, with no rights for others.
QString folderProblem(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("a symbolic link, not a folder");
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("not a folder");
    if (status.st_uid != ::getuid())
        return QStringLiteral("owned by user id %1, not by %2").arg(status.st_uid).arg(::getuid());
    if ((status.st_mode & 077) != 0)
        return QStringLiteral("open to others (mode %1, must be 700)")
            .arg(status.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return {};
}

// The user's runtime folder when it is private as it must be; else a
// folder of our own in the user's cache folder, made private or refused.
// Never a shared folder such as /tmp, where others could plant names.
QString privateFolder(const XdgFolders& folders, QString& problem)
{
    if (folders.runtimeDir) {
        const QString runtime = qPath(*folders.runtimeDir);
        if (folderProblem(runtime).isEmpty())
            return runtime;
    }
    if (!folders.cacheHome) {
        problem = QStringLiteral("no runtime folder and no home folder");
        return {};
    }
    const QString cache = qPath(*folders.cacheHome);
    const QString folder = cache + QStringLiteral("/varkelo");
    QDir().mkpath(cache);
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        problem = folder + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    if (const QString why = folderProblem(folder); !why.isEmpty()) {
        problem = folder + QStringLiteral(": ") + why;
        return {};
    }
    return folder;
}

}  // namespace

QString InstanceName::ofThisSession(QString* problem)
{
    const XdgFolders folders = XdgFolders::of(processEnvironment);
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!display.isEmpty())
        display = normalisedWaylandDisplay(display, folders);
    else
        display = normalisedDisplay(qEnvironmentVariable("DISPLAY"));
    // The host keeps apart sessions whose folder is a home shared between machines.
    const QByteArray session =
        QCryptographicHash::hash((QSysInfo::machineHostName() + QLatin1Char('\n') + display).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(kHashLength);
    QString why;
    const QString folder = privateFolder(folders, why);
    if (folder.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("no private folder for the running-copy socket (%1)").arg(why);
        return {};
    }
    return folder + QLatin1Char('/') + QLatin1String(kPrefix) + QString::fromLatin1(session);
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

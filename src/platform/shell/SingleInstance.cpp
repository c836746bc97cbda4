#include "platform/shell/SingleInstance.h"

#include "platform/shell/LocalConnection.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#include <sddl.h>

#include <vector>
#else
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/shell/UnixSocketAddress.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace varkelo {
namespace {

constexpr int kLockMilliseconds = 3000;
constexpr int kConnectMilliseconds = 1000;
constexpr int kReplyMilliseconds = 3000;
// Longer than kIdleMilliseconds, so that a start finds room once idle connections are dropped.
constexpr int kHandOffMilliseconds = 6000;
constexpr int kRetryMilliseconds = 100;
constexpr int kIdleMilliseconds = 2000;
constexpr int kMostConnections = 16;
constexpr int kMaximumRequest = 256;
constexpr char kPrefix[] = "varkelo-";
const QByteArray kAnswer = "ok";

void report(const QString& text)
{
    std::fprintf(stderr, "varkelo: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}

#ifdef Q_OS_WIN
// ---- Windows: named pipes, private to the user by their access list ----

// The TOKEN_USER of a process's token; empty when it cannot be read.
std::vector<BYTE> tokenUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    const bool read = size > 0 && ::GetTokenInformation(token, TokenUser, user.data(), size, &size);
    ::CloseHandle(token);
    return read ? user : std::vector<BYTE>();
}

PSID sidOf(std::vector<BYTE>& user) { return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid; }

// The pipe's name: the user's security identifier and the log-on session
// keep apart users and sessions, for named pipes are seen machine-wide. It
// starts with the user's temporary folder, which a pipe name may hold, so
// that the lock file beside it is the user's own.
QString windowsServerName()
{
    std::vector<BYTE> user = tokenUser(::GetCurrentProcess());
    LPWSTR sidText = nullptr;
    if (user.empty() || !::ConvertSidToStringSidW(sidOf(user), &sidText)) {
        report(QStringLiteral("the user's security identifier cannot be read"));
        return {};
    }
    const QString sid = QString::fromWCharArray(sidText);
    ::LocalFree(sidText);
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    const QByteArray name = QCryptographicHash::hash((sid + QLatin1Char('\n') + QString::number(session)).toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QDir::tempPath() + QLatin1Char('/') + QLatin1String(kPrefix) + QString::fromLatin1(name);
}

// Whether the process at the other end of a connected pipe runs as this
// user. The pipe's access list admits this user only, but another user may
// have made a pipe of the same name first and wait there for our requests.
bool peerIsThisUser(qintptr descriptor)
{
    const auto pipe = reinterpret_cast<HANDLE>(descriptor);
    DWORD flags = 0;
    if (!::GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr))
        return false;
    ULONG peer = 0;
    const BOOL known = (flags & PIPE_SERVER_END) ? ::GetNamedPipeClientProcessId(pipe, &peer)
                                                 : ::GetNamedPipeServerProcessId(pipe, &peer);
    if (!known)
        return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, peer);
    if (!process)
        return false;
    std::vector<BYTE> peerUser = tokenUser(process);
    ::CloseHandle(process);
    std::vector<BYTE> ownUser = tokenUser(::GetCurrentProcess());
    return !peerUser.empty() && !ownUser.empty() && ::EqualSid(sidOf(peerUser), sidOf(ownUser));
}
#else
// Plain string tests rather than regular expressions, whose engine would
// be loaded and compiled at every start for these two checks.
bool allAsciiDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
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
QString normalisedWaylandDisplay(const QString& display)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(display) || !QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(display);
    return QDir::cleanPath(runtime + QLatin1Char('/') + display);
}

// ---- POSIX: the private folder, and what a socket file there proves ----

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
        return QStringLiteral("open to others (mode %1, must be 700)").arg(status.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return {};
}

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

// The user's runtime folder when it is private as it must be; else a
// folder of our own in the user's cache folder, made private or refused.
// Never a shared folder such as /tmp, where others could plant names.
QString privateFolder(QString& problem)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && folderProblem(runtime).isEmpty())
        return runtime;
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) {
        const QString home = homeFolder();
        if (home.isEmpty()) {
            problem = QStringLiteral("no runtime folder and no home folder");
            return {};
        }
        cache = home + QStringLiteral("/.cache");
    }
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

// Whether the process at the other end of a connected local socket runs
// as this user. The socket's folder is private, but whoever may still reach
// it (the superuser, a copy of another user's under a shared name) is
// neither obeyed nor told anything.
bool peerIsThisUser(qintptr descriptor)
{
#if defined(SO_PEERCRED)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(static_cast<int>(descriptor), &user, &group) != 0)
        return false;
    return user == ::geteuid();
#endif
}

enum class SocketState { Absent, Live, Stale, Unknown };

// Whether a copy listens on the socket file `path`. Only a refused
// connection proves that none does; a full queue means a busy live copy.
SocketState probe(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0)
        return errno == ENOENT ? SocketState::Absent : SocketState::Unknown;
    const UnixSocketAddress address(path);
    if (!S_ISSOCK(status.st_mode) || status.st_uid != ::getuid() || !address.isValid())
        return SocketState::Unknown;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return SocketState::Unknown;
    SocketState state = SocketState::Live;
    if (::connect(fd, address.address(), address.size()) != 0) {
        if (errno == ECONNREFUSED)
            state = SocketState::Stale;
        else if (errno == ENOENT)
            state = SocketState::Absent;
        else if (errno != EAGAIN && errno != EINPROGRESS)
            state = SocketState::Unknown;
    }
    ::close(fd);
    return state;
}

bool removeIfStale(const QString& path)
{
    return probe(path) == SocketState::Stale && ::unlink(QFile::encodeName(path).constData()) == 0;
}

// Sockets that killed copies of other sessions left in the folder. Each
// is judged under its own lock, so a copy that is just taking it is safe.
void removeStaleSockets(const QString& folder, const QString& own)
{
    const auto ours = [](const QString& name) {
        constexpr qsizetype prefix = sizeof kPrefix - 1;
        return name.size() == prefix + 16 && name.startsWith(QLatin1String(kPrefix)) &&
               std::all_of(name.begin() + prefix, name.end(), [](QChar c) {
                   return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
               });
    };
    const QStringList names = QDir(folder).entryList(QDir::System);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        if (!ours(name) || path == own)
            continue;
        QLockFile lock(path + QStringLiteral(".lock"));
        if (lock.tryLock(0))
            removeIfStale(path);
    }
}

#endif

}  // namespace

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), serverName_(serverName)
{
    connect(&server_, &LocalServer::newConnection, this, &SingleInstance::readRequest);
}

QString SingleInstance::DefaultServerName()
{
#ifdef Q_OS_WIN
    return windowsServerName();
#else
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!display.isEmpty())
        display = normalisedWaylandDisplay(display);
    else
        display = normalisedDisplay(qEnvironmentVariable("DISPLAY"));
    // The host keeps apart sessions whose folder is a home shared between machines.
    const QByteArray session =
        QCryptographicHash::hash((QSysInfo::machineHostName() + QLatin1Char('\n') + display).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    QString problem;
    const QString folder = privateFolder(problem);
    if (folder.isEmpty()) {
        report(QStringLiteral("no private folder for the running-copy socket (%1)").arg(problem));
        return {};
    }
    return folder + QLatin1Char('/') + QLatin1String(kPrefix) + QString::fromLatin1(session);
#endif
}

bool SingleInstance::Claim(const QByteArray& request)
{
    if (serverName_.isEmpty()) {
        report(QStringLiteral("starting without looking for a running copy"));
        return true;
    }
    // Two copies started together would each find no server and each take
    // the socket; the lock makes one of them wait and then find the other.
    QLockFile lock(serverName_ + QStringLiteral(".lock"));
    const bool locked = lock.tryLock(kLockMilliseconds);
    if (!locked)
        report(QStringLiteral("%1.lock stayed taken for %2 s; starting anyway").arg(serverName_).arg(kLockMilliseconds / 1000));
    if (handTo(request))
        return false;
    // Without the lock nothing proves a socket stale, so this copy runs on its own.
    if (locked)
        serve();
    return true;
}

bool SingleInstance::serve()
{
#ifndef Q_OS_WIN
    // A named pipe goes with the process that made it; only sockets are left behind.
    removeStaleSockets(QFileInfo(serverName_).absolutePath(), serverName_);
    switch (probe(serverName_)) {
    case SocketState::Stale:
        removeIfStale(serverName_);
        break;
    case SocketState::Absent:
        break;
    case SocketState::Live:
        report(QStringLiteral("the copy at %1 does not answer; running beside it").arg(serverName_));
        return false;
    case SocketState::Unknown:
        report(QStringLiteral("%1 is not a socket of this user; running without it").arg(serverName_));
        return false;
    }
#endif
    if (server_.listen(serverName_))
        return true;
    report(QStringLiteral("cannot listen on %1 (%2); running on its own").arg(serverName_, server_.errorString()));
    return false;
}

bool SingleInstance::handTo(const QByteArray& request)
{
    const QDeadlineTimer deadline(kHandOffMilliseconds);
    for (;;) {
        LocalConnection socket;
        const LocalConnection::Outcome outcome = socket.connectToServer(serverName_, kConnectMilliseconds);
        if (outcome == LocalConnection::Outcome::Connected) {
            if (!peerIsThisUser(socket.descriptor())) {
                report(QStringLiteral("%1 is served by another user; running on its own").arg(serverName_));
                return false;
            }
            // The running copy answers once it has taken the request; a copy
            // with no room for us closes the connection unanswered instead.
            if (socket.writeAll(request + '\n', kReplyMilliseconds)) {
                while (!socket.canReadLine() && socket.bytesAvailable() <= kAnswer.size() &&
                       socket.waitForReadyRead(kReplyMilliseconds)) {
                }
                if (socket.canReadLine() && socket.readLine(kAnswer.size() + 2).trimmed() == kAnswer)
                    return true;
            }
        } else if (outcome == LocalConnection::Outcome::NoServer) {
            return false;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryMilliseconds);
    }
}

void SingleInstance::readRequest()
{
    while (LocalConnection* socket = server_.nextPendingConnection()) {
        if (!peerIsThisUser(socket->descriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Each connection holds a descriptor: a flood of them is refused at
        // once rather than let it use up the process's descriptors.
        if (server_.findChildren<LocalConnection*>(Qt::FindDirectChildrenOnly).size() > kMostConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &LocalConnection::disconnected, socket, &QObject::deleteLater);
        connect(socket, &LocalConnection::readyRead, this, [this, socket] { takeRequest(socket); });
        // A copy of ours sends its request at once; a silent connection is dropped.
        QTimer::singleShot(kIdleMilliseconds, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            takeRequest(socket);
    }
}

void SingleInstance::takeRequest(LocalConnection* socket)
{
    if (!socket->canReadLine()) {
        // Whatever sends this much without a line end is not a copy of ours.
        if (socket->bytesAvailable() > kMaximumRequest)
            socket->abort();
        return;
    }
    const QByteArray request = socket->readLine(kMaximumRequest).trimmed();
    socket->write(kAnswer + '\n');
    socket->disconnectFromServer();
    emit RequestReceived(request);
}

}  // namespace varkelo

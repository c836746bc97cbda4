#include "InstanceTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varkelo {
namespace {

const passwd* nobody() { return ::getpwnam("nobody"); }

}  // namespace

QByteArray describeRequest(const InstanceRequest& request)
{
    return QByteArray::fromStdString(std::string(instanceVerbName(request.verb))) + '\t' +
           QByteArray::fromStdString(request.text) + '\t' + QByteArray::fromStdString(request.activation);
}

std::optional<InstanceRequest> requestDescribed(const QByteArray& description)
{
    const QByteArrayList fields = description.split('\t');
    for (const InstanceVerb verb :
         {InstanceVerb::Show, InstanceVerb::Startup, InstanceVerb::Lookup, InstanceVerb::LookupSelection}) {
        if (fields.at(0).toStdString() == instanceVerbName(verb))
            return InstanceRequest{verb, fields.value(1).toStdString(), fields.value(2).toStdString()};
    }
    return std::nullopt;
}

QProcess* startAnotherCopy(const QString& name, const QByteArray& request, QObject* parent, const QStringList& more)
{
    auto* process = new QProcess(parent);
    process->start(QStringLiteral(VARKELO_INSTANCE_COPY), QStringList{name, QString::fromUtf8(request)} + more);
    return process;
}

QProcess* startAnotherCopyAsNobody(const QStringList& arguments, QObject* parent)
{
    auto* process = new QProcess(parent);
    process->start(QStringLiteral(VARKELO_INSTANCE_COPY), QStringList{QStringLiteral("--as-nobody")} + arguments);
    return process;
}

QByteArray outcomeOf(QProcess* process)
{
    if (!QTest::qWaitFor([process] { return process->state() == QProcess::NotRunning; }, 15000))
        process->kill();
    return process->readAllStandardOutput().trimmed();
}

sockaddr_un addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
    return address;
}

void leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
    QVERIFY(QFileInfo(path).exists());
}

QList<int> holdIdleConnections(const QString& path, int count)
{
    QList<int> held;
    const sockaddr_un address = addressOf(path);
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        held.append(fd);
    }
    return held;
}

QSet<QByteArray> socketsOf(qint64 process)
{
    const QString folder = process == 0 ? QStringLiteral("/proc/self/fd") : QStringLiteral("/proc/%1/fd").arg(process);
    QSet<QByteArray> sockets;
    for (const QString& entry : QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[128] = {};
        const ssize_t size =
            ::readlink(QFile::encodeName(folder + QLatin1Char('/') + entry).constData(), target, sizeof target - 1);
        if (size > 0 && QByteArray(target, size).startsWith("socket:"))
            sockets.insert(QByteArray(target, size));
    }
    return sockets;
}

int modeOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 0777;
}

bool mayRunAsNobody() { return ::geteuid() == 0 && nobody(); }

bool becomeNobody()
{
    const passwd* user = nobody();
    return user && ::setgroups(0, nullptr) == 0 && ::setgid(user->pw_gid) == 0 && ::setuid(user->pw_uid) == 0;
}

QString folderForNobody(const QString& parent)
{
    const QString shared = parent + QStringLiteral("/shared-with-nobody");
    const QByteArray encoded = QFile::encodeName(shared);
    if (::chmod(QFile::encodeName(parent).constData(), 0711) != 0 ||
        (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) ||
        ::chown(encoded.constData(), nobody()->pw_uid, nobody()->pw_gid) != 0 ||
        ::chmod(encoded.constData(), 01777) != 0)
        qFatal("cannot prepare %s", encoded.constData());
    return shared;
}

ScopedEnvironment::ScopedEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> values)
{
    for (const auto& [name, value] : values) {
        saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

ScopedEnvironment::~ScopedEnvironment()
{
    for (const Saved& saved : saved_) {
        if (saved.wasSet)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
}

RawClient::RawClient(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_un address = addressOf(path);
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool RawClient::send(const QByteArray& bytes)
{
    return ::send(fd_, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

void RawClient::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool RawClient::closedByPeer(int milliseconds, QByteArray* received)
{
    QByteArray all;
    const bool closed = QTest::qWaitFor(
        [&] {
            char chunk[512];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got > 0)
                all.append(chunk, got);
            return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        },
        milliseconds);
    if (received)
        *received = all;
    return closed;
}

}  // namespace varkelo

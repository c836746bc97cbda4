#include "platform/instance/SingleInstance.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/instance/InstanceName.h"
#include "platform/instance/LocalConnection.h"
#include "platform/instance/StartLock.h"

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
const QByteArray kTaken = "ok";
const QByteArray kRefused = "refused";

void report(const QString& text)
{
    std::fprintf(stderr, "varkelo: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : SingleInstance(QString(), parent)
{
    serverName_ = InstanceName::ofThisSession(&problem_);
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent) : QObject(parent), serverName_(serverName)
{
    connect(&server_, &LocalServer::newConnection, this, &SingleInstance::readRequest);
}

// The lock's file goes with the socket, unless a start holds it now.
SingleInstance::~SingleInstance()
{
    if (!serving_)
        return;
    StartLock lock(serverName_ + QStringLiteral(".lock"));
    if (lock.TryLock(0))
        lock.Remove();
}

bool SingleInstance::Claim(const InstanceRequest& request)
{
    if (HandOff(request))
        return false;
    Serve();
    return true;
}

bool SingleInstance::HandOff(const InstanceRequest& request)
{
    if (serverName_.isEmpty()) {
        if (!problem_.isEmpty())
            report(problem_);
        report(QStringLiteral("starting without looking for a running copy"));
        return false;
    }
    // Two copies started together would each find no server and each take
    // the socket; the lock makes one of them wait and then find the other.
    // It is held until this copy listens, which may be after its
    // application object is built.
    lock_ = std::make_unique<StartLock>(serverName_ + QStringLiteral(".lock"));
    if (!lock_->TryLock(kLockMilliseconds)) {
        report(QStringLiteral("%1.lock stayed taken for %2 s; starting anyway")
                   .arg(serverName_)
                   .arg(kLockMilliseconds / 1000));
        lock_.reset();
    }
    std::string fault;
    std::optional<std::string> bytes = encodeInstanceRequest(request, &fault);
    if (!bytes) {
        report(QStringLiteral("the request cannot be sent as it is (%1); sending \"%2\" alone")
                   .arg(QString::fromStdString(fault), QLatin1String(instanceVerbName(request.verb))));
        bytes = encodeInstanceRequest({request.verb, {}, {}});
    }
    if (!handTo(QByteArray::fromStdString(*bytes)))
        return false;
    lock_.reset();
    return true;
}

void SingleInstance::Serve()
{
    // Without the lock nothing proves a socket stale, so this copy runs on its own.
    if (lock_)
        serve();
    lock_.reset();
}

bool SingleInstance::serve()
{
    // Sockets that killed copies of other sessions left beside ours. Each
    // is judged under its own lock, so a copy that is just taking it is safe.
    for (const QString& other : InstanceName::othersBeside(serverName_)) {
        StartLock lock(other + QStringLiteral(".lock"));
        // A session whose socket was stale is over: its lock goes with it.
        if (lock.TryLock(0) && LocalServer::clearStale(other) == LocalServer::Holder::Nobody)
            lock.Remove();
    }
    switch (LocalServer::clearStale(serverName_)) {
    case LocalServer::Holder::Nobody: break;
    case LocalServer::Holder::Server:
        report(QStringLiteral("the copy at %1 does not answer; running beside it").arg(serverName_));
        return false;
    case LocalServer::Holder::Unknown:
        report(QStringLiteral("%1 is not a socket of this user; running without it").arg(serverName_));
        return false;
    }
    if (server_.listen(serverName_)) {
        serving_ = true;
        return true;
    }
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
            if (!socket.peerIsThisUser()) {
                report(QStringLiteral("%1 is served by another user; running on its own").arg(serverName_));
                return false;
            }
            // The running copy answers once it has taken the request; a copy
            // with no room for us closes the connection unanswered instead.
            if (socket.writeAll(request, kReplyMilliseconds)) {
                while (!socket.canReadLine() && socket.bytesAvailable() <= kRefused.size() &&
                       socket.waitForReadyRead(kReplyMilliseconds)) {
                }
                const QByteArray answer =
                    socket.canReadLine() ? socket.readLine(kRefused.size() + 2).trimmed() : QByteArray();
                if (answer == kRefused)
                    report(QStringLiteral("the running copy refused the request"));
                if (answer == kTaken || answer == kRefused)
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
        if (!socket->peerIsThisUser()) {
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
    const QByteArray received = socket->peek(kMostInstanceRequestBytes + 1);
    const InstanceRequestReading reading =
        readInstanceRequest(std::string_view(received.constData(), static_cast<std::size_t>(received.size())));
    switch (reading.state) {
    case InstanceRequestReading::State::Incomplete: return;
    case InstanceRequestReading::State::Refused:
        report(QStringLiteral("a request was refused: %1").arg(QString::fromStdString(reading.fault)));
        answer(socket, kRefused);
        return;
    case InstanceRequestReading::State::Complete:
        answer(socket, kTaken);
        emit requestReceived(reading.request);
        return;
    }
}

void SingleInstance::answer(LocalConnection* socket, const QByteArray& answer)
{
    // One request a connection: whatever follows is not read.
    disconnect(socket, &LocalConnection::readyRead, this, nullptr);
    socket->write(answer + '\n');
    socket->disconnectFromServer();
}

}  // namespace varkelo

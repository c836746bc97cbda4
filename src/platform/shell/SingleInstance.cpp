#include "platform/shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace varkelo {
namespace {

constexpr int kConnectMilliseconds = 1000;
constexpr int kReplyMilliseconds = 3000;
constexpr int kMaximumRequest = 256;

}  // namespace

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), serverName_(serverName)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
}

QString SingleInstance::DefaultServerName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    const QByteArray session =
        QCryptographicHash::hash(display.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is the user's own (mode 0700); the temporary folder
    // is shared, so there the user id keeps one user's copy from another's.
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/varkelo-") + QString::fromLatin1(session);
    return QDir::tempPath() + QStringLiteral("/varkelo-") + QString::number(::getuid()) + QLatin1Char('-') +
           QString::fromLatin1(session);
}

bool SingleInstance::Claim(const QByteArray& request)
{
    // Two copies started together would each find no server and each take
    // the socket; the lock makes one of them wait and then find the other.
    QLockFile lock(serverName_ + QStringLiteral(".lock"));
    lock.lock();
    if (handTo(request))
        return false;
    if (server_.listen(serverName_))
        return true;
    if (server_.serverError() != QAbstractSocket::AddressInUseError)
        return true;  // no socket to share: run alone rather than not at all
    // Nobody answered on it, so the socket is what a crashed copy left behind.
    QLocalServer::removeServer(serverName_);
    server_.listen(serverName_);
    return true;
}

bool SingleInstance::handTo(const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kConnectMilliseconds))
        return false;
    socket.write(request + '\n');
    socket.flush();
    // The running copy closes the connection once it has the request.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kReplyMilliseconds);
    return true;
}

void SingleInstance::readRequest()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { takeRequest(socket); });
        if (socket->bytesAvailable() > 0)
            takeRequest(socket);
    }
}

void SingleInstance::takeRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        // Whatever sends this much without a line end is not a copy of ours.
        if (socket->bytesAvailable() > kMaximumRequest)
            socket->abort();
        return;
    }
    const QByteArray request = socket->readLine(kMaximumRequest).trimmed();
    socket->disconnectFromServer();
    emit RequestReceived(request);
}

}  // namespace varkelo

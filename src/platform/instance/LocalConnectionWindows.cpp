#include "platform/instance/LocalConnection.h"

#include <QLocalSocket>

#include "platform/instance/WindowsUser.h"

namespace varkelo {

struct LocalConnection::Private {
    QLocalSocket socket;
};

LocalConnection::LocalConnection(QObject* parent) : QObject(parent), d_(std::make_unique<Private>())
{
    connect(&d_->socket, &QLocalSocket::readyRead, this, &LocalConnection::readyRead);
    connect(&d_->socket, &QLocalSocket::disconnected, this, &LocalConnection::disconnected);
}

LocalConnection::LocalConnection(qintptr descriptor, QObject* parent) : LocalConnection(parent)
{
    d_->socket.setSocketDescriptor(descriptor);
}

LocalConnection::~LocalConnection() = default;

LocalConnection::Outcome LocalConnection::connectToServer(const QString& name, int milliseconds)
{
    d_->socket.abort();
    d_->socket.connectToServer(name);
    if (d_->socket.waitForConnected(milliseconds))
        return Outcome::Connected;
    const QLocalSocket::LocalSocketError error = d_->socket.error();
    return error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError
               ? Outcome::NoServer
               : Outcome::NotNow;
}

bool LocalConnection::writeAll(const QByteArray& data, int milliseconds)
{
    if (d_->socket.write(data) != data.size())
        return false;
    while (d_->socket.bytesToWrite() > 0) {
        if (!d_->socket.waitForBytesWritten(milliseconds))
            return false;
    }
    return true;
}

bool LocalConnection::waitForReadyRead(int milliseconds) { return d_->socket.waitForReadyRead(milliseconds); }

bool LocalConnection::peerIsThisUser() const
{
    const auto pipe = reinterpret_cast<HANDLE>(d_->socket.socketDescriptor());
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
    const WindowsUser peerUser = WindowsUser::ofProcess(process);
    ::CloseHandle(process);
    return peerUser.isSameAs(WindowsUser::ofProcess(::GetCurrentProcess()));
}

qint64 LocalConnection::bytesAvailable() const { return d_->socket.bytesAvailable(); }

bool LocalConnection::canReadLine() const { return d_->socket.canReadLine(); }

QByteArray LocalConnection::readLine(qint64 maxSize) { return d_->socket.readLine(maxSize); }

QByteArray LocalConnection::peek(qint64 maxSize) const { return d_->socket.peek(maxSize); }

void LocalConnection::write(const QByteArray& data) { d_->socket.write(data); }

void LocalConnection::disconnectFromServer() { d_->socket.disconnectFromServer(); }

void LocalConnection::abort() { d_->socket.abort(); }

}  // namespace varkelo

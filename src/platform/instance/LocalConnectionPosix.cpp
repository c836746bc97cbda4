#include "platform/instance/LocalConnection.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/instance/UnixSocketAddress.h"

namespace varkelo {
namespace {

// Bytes taken from the socket at a time; a line of ours is far shorter.
constexpr qsizetype kChunk = 4096;
// How often a connection to a server whose queue is full is tried again.
constexpr int kConnectRetryMilliseconds = 10;

// Waits for `events` on `descriptor` until `deadline`; false on time-out
// or error. A signal that interrupts the wait does not shorten it.
bool waitFor(int descriptor, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{descriptor, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

enum class Received { Bytes, Nothing, End };

}  // namespace

struct LocalConnection::Private {
    int descriptor = -1;
    QByteArray received;
    QByteArray unsent;
    // Only the event loop's connections use these; the blocking calls poll.
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    bool closeWhenSent = false;

    // One chunk at a time, so that a flood is judged by what came so far.
    Received receive()
    {
        for (;;) {
            char chunk[kChunk];
            const ssize_t got = ::recv(descriptor, chunk, sizeof chunk, 0);
            if (got > 0) {
                received.append(chunk, got);
                return Received::Bytes;
            }
            if (got < 0 && errno == EINTR)
                continue;
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Received::Nothing : Received::End;
        }
    }

    void close()
    {
        if (descriptor < 0)
            return;
        // The notifiers stay, disabled, for one of them may be what called.
        if (readable)
            readable->setEnabled(false);
        if (writable)
            writable->setEnabled(false);
        ::close(descriptor);
        descriptor = -1;
        unsent.clear();
        closeWhenSent = false;
    }
};

LocalConnection::LocalConnection(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {}

LocalConnection::LocalConnection(qintptr descriptor, QObject* parent) : LocalConnection(parent)
{
    d_->descriptor = static_cast<int>(descriptor);
    d_->readable = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    d_->writable = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Write);
    d_->writable->setEnabled(false);
    connect(d_->readable.get(), &QSocketNotifier::activated, this, [this] {
        switch (d_->receive()) {
        case Received::Bytes: emit readyRead(); break;
        case Received::End: abort(); break;
        case Received::Nothing: break;
        }
    });
    connect(d_->writable.get(), &QSocketNotifier::activated, this, [this] { write({}); });
}

LocalConnection::~LocalConnection()
{
    d_->readable.reset();
    d_->writable.reset();
    d_->close();
}

LocalConnection::Outcome LocalConnection::connectToServer(const QString& name, int milliseconds)
{
    d_->close();
    d_->received.clear();
    const UnixSocketAddress address(name);
    if (!address.isValid())
        return Outcome::NoServer;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return Outcome::NotNow;
    d_->descriptor = descriptor;
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        if (::connect(descriptor, address.address(), address.size()) == 0)
            return Outcome::Connected;
        switch (errno) {
        case ECONNREFUSED:
        case ENOENT: d_->close(); return Outcome::NoServer;
        case EAGAIN:
            // The server's queue is full: a live but busy copy.
            if (deadline.hasExpired())
                break;
            QThread::msleep(kConnectRetryMilliseconds);
            continue;
        case EINPROGRESS:
        case EINTR: {
            int error = 0;
            socklen_t size = sizeof error;
            if (waitFor(descriptor, POLLOUT, deadline) &&
                ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
                return Outcome::Connected;
            break;
        }
        default: break;
        }
        d_->close();
        return Outcome::NotNow;
    }
}

bool LocalConnection::writeAll(const QByteArray& data, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    qsizetype sent = 0;
    while (sent < data.size() && d_->descriptor >= 0) {
        // MSG_NOSIGNAL: an end that has gone is an error here, not SIGPIPE.
        const ssize_t written =
            ::send(d_->descriptor, data.constData() + sent, static_cast<std::size_t>(data.size() - sent), MSG_NOSIGNAL);
        if (written >= 0) {
            sent += written;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(d_->descriptor, POLLOUT, deadline))
                return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return sent == data.size();
}

bool LocalConnection::waitForReadyRead(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (d_->descriptor >= 0) {
        switch (d_->receive()) {
        case Received::Bytes: return true;
        case Received::End: return false;
        case Received::Nothing:
            if (!waitFor(d_->descriptor, POLLIN, deadline))
                return false;
            break;
        }
    }
    return false;
}

bool LocalConnection::peerIsThisUser() const
{
    if (d_->descriptor < 0)
        return false;
#if defined(SO_PEERCRED)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(d_->descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(d_->descriptor, &user, &group) != 0)
        return false;
    return user == ::geteuid();
#endif
}

qint64 LocalConnection::bytesAvailable() const { return d_->received.size(); }

bool LocalConnection::canReadLine() const { return d_->received.contains('\n'); }

QByteArray LocalConnection::readLine(qint64 maxSize)
{
    const qsizetype end = d_->received.indexOf('\n');
    const qsizetype lineSize = end == -1 ? d_->received.size() : end + 1;
    const QByteArray line = d_->received.left(std::min<qsizetype>(lineSize, maxSize));
    d_->received.remove(0, line.size());
    return line;
}

QByteArray LocalConnection::peek(qint64 maxSize) const { return d_->received.left(maxSize); }

void LocalConnection::write(const QByteArray& data)
{
    d_->unsent += data;
    while (!d_->unsent.isEmpty() && d_->descriptor >= 0) {
        const ssize_t written = ::send(d_->descriptor, d_->unsent.constData(),
                                       static_cast<std::size_t>(d_->unsent.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written >= 0) {
            d_->unsent.remove(0, written);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (d_->writable)
                d_->writable->setEnabled(true);
            return;
        } else if (errno != EINTR) {
            abort();
            return;
        }
    }
    if (d_->writable)
        d_->writable->setEnabled(false);
    if (d_->closeWhenSent)
        abort();
}

void LocalConnection::disconnectFromServer()
{
    d_->closeWhenSent = true;
    write({});
}

void LocalConnection::abort()
{
    if (d_->descriptor < 0)
        return;
    d_->close();
    emit disconnected();
}

}  // namespace varkelo

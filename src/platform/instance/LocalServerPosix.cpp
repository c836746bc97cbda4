#include "platform/instance/LocalServer.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/instance/LocalConnection.h"
#include "platform/instance/UnixSocketAddress.h"

namespace varkelo {
namespace {

constexpr int kBacklog = 50;
// How long taking connections pauses when the process has no descriptor
// left, rather than spin on a socket that stays readable.
constexpr int kOutOfDescriptorsMilliseconds = 100;

QString withReason(const char* call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

struct LocalServer::Private {
    int descriptor = -1;
    QByteArray path;
    // The socket file this server made, told apart from one put in its place.
    dev_t device = 0;
    ino_t inode = 0;
    std::unique_ptr<QSocketNotifier> acceptable;
    QString error;
};

LocalServer::LocalServer(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {}

LocalServer::~LocalServer()
{
    if (d_->descriptor < 0)
        return;
    d_->acceptable.reset();
    ::close(d_->descriptor);
    struct stat status {};
    if (::lstat(d_->path.constData(), &status) == 0 && status.st_dev == d_->device && status.st_ino == d_->inode)
        ::unlink(d_->path.constData());
}

bool LocalServer::listen(const QString& name)
{
    if (d_->descriptor >= 0) {
        d_->error = QStringLiteral("already listening");
        return false;
    }
    const UnixSocketAddress address(name);
    if (!address.isValid()) {
        d_->error = address.problem();
        return false;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        d_->error = withReason("socket");
        return false;
    }
    const QByteArray path = QFile::encodeName(name);
    // Linux gives the socket file the mode of the socket itself, so it is
    // the user's alone from the moment it appears.
    ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    if (::bind(descriptor, address.address(), address.size()) != 0) {
        d_->error = withReason("bind");
        ::close(descriptor);
        return false;
    }
    const auto failed = [&](const char* call) {
        d_->error = withReason(call);
        ::unlink(path.constData());
        ::close(descriptor);
        return false;
    };
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return failed("lstat");
    // Where the socket's own mode does not carry over, the private folder
    // has kept others out until now.
    if ((status.st_mode & 077) != 0 && ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0)
        return failed("chmod");
    if (::listen(descriptor, kBacklog) != 0)
        return failed("listen");
    d_->descriptor = descriptor;
    d_->path = path;
    d_->device = status.st_dev;
    d_->inode = status.st_ino;
    d_->acceptable = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(d_->acceptable.get(), &QSocketNotifier::activated, this, [this] {
        // One at a time, so that whoever is told of it may refuse the next.
        for (;;) {
            const int accepted = ::accept4(d_->descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (accepted >= 0) {
                takeConnection(new LocalConnection(accepted, this));
                return;
            }
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                d_->acceptable->setEnabled(false);
                QTimer::singleShot(kOutOfDescriptorsMilliseconds, this, [this] { d_->acceptable->setEnabled(true); });
            }
            return;
        }
    });
    return true;
}

LocalServer::Holder LocalServer::clearStale(const QString& name)
{
    const QByteArray path = QFile::encodeName(name);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? Holder::Nobody : Holder::Unknown;
    if (!S_ISSOCK(status.st_mode) || status.st_uid != ::getuid() || !UnixSocketAddress(name).isValid())
        return Holder::Unknown;
    // Only a refused connection proves that none listens; a full queue
    // means a busy live server.
    LocalConnection probe;
    if (probe.connectToServer(name, 0) != LocalConnection::Outcome::NoServer)
        return Holder::Server;
    return ::unlink(path.constData()) == 0 || errno == ENOENT ? Holder::Nobody : Holder::Unknown;
}

QString LocalServer::errorString() const { return d_->error; }

}  // namespace varkelo

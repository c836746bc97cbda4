#include "platform/shell/LocalServer.h"

#include "platform/shell/LocalConnection.h"

#include <QList>
#include <QLocalServer>
#include <QPointer>

namespace varkelo {

// A pipe's server end is handed over as its handle, to be adopted by a
// LocalConnection rather than by a QLocalSocket of Qt's choosing.
struct LocalServer::Private : QLocalServer {
    explicit Private(LocalServer* owner) : owner(owner) { setSocketOptions(QLocalServer::UserAccessOption); }

    void incomingConnection(quintptr handle) override
    {
        pending.append(new LocalConnection(static_cast<qintptr>(handle), owner));
        emit owner->newConnection();
    }

    LocalServer* owner;
    // Guarded: one may be deleted before it is taken.
    QList<QPointer<LocalConnection>> pending;
};

LocalServer::LocalServer(QObject* parent) : QObject(parent), d_(std::make_unique<Private>(this)) {}

LocalServer::~LocalServer() = default;

bool LocalServer::listen(const QString& name)
{
    return d_->listen(name);
}

QString LocalServer::errorString() const
{
    return d_->errorString();
}

LocalConnection* LocalServer::nextPendingConnection()
{
    while (!d_->pending.isEmpty()) {
        if (LocalConnection* connection = d_->pending.takeFirst())
            return connection;
    }
    return nullptr;
}

}  // namespace varkelo

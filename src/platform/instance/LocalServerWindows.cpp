#include "platform/instance/LocalServer.h"

#include <QLocalServer>

#include "platform/instance/LocalConnection.h"

namespace varkelo {

// A pipe's server end is handed over as its handle, to be adopted by a
// LocalConnection rather than by a QLocalSocket of Qt's choosing.
struct LocalServer::Private : QLocalServer {
    explicit Private(LocalServer* owner) : owner(owner) { setSocketOptions(QLocalServer::UserAccessOption); }

    void incomingConnection(quintptr handle) override
    {
        owner->takeConnection(new LocalConnection(static_cast<qintptr>(handle), owner));
    }

    LocalServer* owner;
};

LocalServer::LocalServer(QObject* parent) : QObject(parent), d_(std::make_unique<Private>(this)) {}

LocalServer::~LocalServer() = default;

bool LocalServer::listen(const QString& name) { return d_->listen(name); }

LocalServer::Holder LocalServer::clearStale(const QString&) { return Holder::Nobody; }

QString LocalServer::errorString() const { return d_->errorString(); }

}  // namespace varkelo

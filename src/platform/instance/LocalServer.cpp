#include "platform/instance/LocalServer.h"

#include "platform/instance/LocalConnection.h"

namespace varkelo {

void LocalServer::takeConnection(LocalConnection* connection)
{
    pending_.append(connection);
    emit newConnection();
}

LocalConnection* LocalServer::nextPendingConnection()
{
    while (!pending_.isEmpty()) {
        if (LocalConnection* connection = pending_.takeFirst())
            return connection;
    }
    return nullptr;
}

}  // namespace varkelo

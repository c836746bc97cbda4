#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace varkelo {

class LocalConnection;

// Listens for LocalConnection clients of this machine at a name that only
// this user may open: a socket file, or on Windows a named pipe. Serves
// from the event loop; each connection it takes is its child until
// deleted.
class LocalServer : public QObject {
    Q_OBJECT
public:
    enum class Holder {
        Nobody,
        // A server listens there, though perhaps too busy to take a connection.
        Server,
        // Something that is not this user's socket, or cannot be judged.
        Unknown,
    };

    // Who holds `name` once a socket file there that provably nothing
    // listens on (a refused connection: what a killed server leaves) is
    // removed. Nothing else is ever touched. Nobody on Windows, where a
    // pipe goes with the process that made it.
    static Holder clearStale(const QString& name);

    explicit LocalServer(QObject* parent = nullptr);
    // Stops listening and, on Unix, removes the socket file if it is still
    // the one this server made.
    ~LocalServer() override;
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // False, with the reason in errorString, when it cannot listen there.
    // A socket file already at `name` is never replaced.
    bool listen(const QString& name);
    QString errorString() const;

    // A connection taken since newConnection was emitted, or null.
    LocalConnection* nextPendingConnection();

signals:
    void newConnection();

private:
    // Queues a connection the platform's server accepted and says so.
    void takeConnection(LocalConnection* connection);

    struct Private;
    std::unique_ptr<Private> d_;
    // Guarded: one may be deleted before it is taken.
    QList<QPointer<LocalConnection>> pending_;
};

}  // namespace varkelo

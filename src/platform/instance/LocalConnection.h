#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace varkelo {

// One end of a connection between processes of one machine: a Unix domain
// socket, or on Windows a named pipe. A client connects and talks to the
// server with blocking calls, each bounded by a time-out; a connection
// that a LocalServer takes is served from the event loop instead, and says
// through readyRead and disconnected when there is something to do.
class LocalConnection : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Connected,
        // Nothing listens at the name: refused, or no such socket or pipe.
        NoServer,
        // A server may be there but did not take the connection in time.
        NotNow,
    };

    explicit LocalConnection(QObject* parent = nullptr);
    ~LocalConnection() override;
    LocalConnection(const LocalConnection&) = delete;
    LocalConnection& operator=(const LocalConnection&) = delete;

    // Connects to the server at `name`, waiting at most `milliseconds`.
    Outcome connectToServer(const QString& name, int milliseconds);
    // Sends all of `data`, waiting at most `milliseconds` for room; false
    // when the other end has gone or takes nothing in that time.
    bool writeAll(const QByteArray& data, int milliseconds);
    // Waits at most `milliseconds` for bytes to read; false when none came
    // or the other end closed the connection.
    bool waitForReadyRead(int milliseconds);

    // Whether the process at the other end runs as this user; false when
    // not connected or when that cannot be known. A private folder or a
    // pipe's access list keeps others out, but not the superuser, nor
    // another user who made a pipe of the name first or was given a shared
    // name: such a peer is neither obeyed nor told anything.
    bool peerIsThisUser() const;

    qint64 bytesAvailable() const;
    bool canReadLine() const;
    // The first line received, up to and with its line end, but no more
    // than `maxSize` bytes.
    QByteArray readLine(qint64 maxSize);
    // What has been received and not read, up to `maxSize` bytes, left to read.
    QByteArray peek(qint64 maxSize) const;
    // For a connection a LocalServer took: sends `data` as soon as the
    // other end takes it, from the event loop.
    void write(const QByteArray& data);
    // Closes once what `write` was given is sent.
    void disconnectFromServer();
    // Closes at once, dropping anything not yet sent.
    void abort();

signals:
    void readyRead();
    void disconnected();

private:
    friend class LocalServer;
    // A connection the server has accepted; `descriptor` is the socket, or
    // on Windows the pipe's handle.
    LocalConnection(qintptr descriptor, QObject* parent);

    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace varkelo

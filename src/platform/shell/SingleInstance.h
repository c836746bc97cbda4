#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace varkelo {

// Keeps one running copy of the program per user and graphical session.
// The first copy to `Claim` listens on a local socket; a later start finds
// it there, hands it a request ("show", say) and is told to exit. A socket
// left behind by a copy that crashed is detected and replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& serverName = DefaultServerName(), QObject* parent = nullptr);

    // True: this process is now the running copy and reports later starts
    // through RequestReceived. False: another copy runs and has been handed
    // `request`; this process should exit.
    bool Claim(const QByteArray& request);

    // A socket path private to the user (in XDG_RUNTIME_DIR, or else named
    // after the user id) and to the session's display.
    static QString DefaultServerName();

signals:
    void RequestReceived(const QByteArray& request);

private:
    bool handTo(const QByteArray& request);
    void readRequest();
    void takeRequest(QLocalSocket* socket);

    QString serverName_;
    QLocalServer server_;
};

}  // namespace varkelo

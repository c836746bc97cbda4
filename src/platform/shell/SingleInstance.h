#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/shell/LocalServer.h"

namespace varkelo {

// Keeps one running copy of the program per user and graphical session.
// The first copy to `Claim` listens on a local socket; a later start finds
// it there, hands it a request ("show", say), is answered and exits. A
// socket is only ever replaced when it is provably left behind by a copy
// that died; one that a live copy serves, however busy, is never touched.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& serverName = DefaultServerName(), QObject* parent = nullptr);

    // True: this process runs, as the copy that later starts report to
    // through RequestReceived or, when that cannot safely be, on its own
    // (the reason goes to standard error). False: another copy runs and has
    // taken `request`; this process should exit.
    bool Claim(const QByteArray& request);

    // A socket name private to the user and to the session's display, in a
    // folder that only the user can enter; empty, with the reason on
    // standard error, when no such folder can be had. On Windows a pipe
    // name of the user and the log-on session.
    static QString DefaultServerName();

signals:
    void RequestReceived(const QByteArray& request);

private:
    bool handTo(const QByteArray& request);
    bool serve();
    void readRequest();
    void takeRequest(LocalConnection* socket);

    QString serverName_;
    LocalServer server_;
};

}  // namespace varkelo

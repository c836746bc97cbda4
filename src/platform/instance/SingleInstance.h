#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/instance/LocalServer.h"

namespace varkelo {

// Keeps one running copy of the program per user and graphical session.
// The first copy to `Claim` listens at the session's InstanceName; a later
// start finds it there, hands it a request, is answered and exits. A
// socket is only ever replaced when it is provably left behind by a copy
// that died; one that a live copy serves, however busy, is never touched.
//
//   SingleInstance runningCopy;
//   if (!runningCopy.Claim("show"))
//       return 0;  // the running copy took it
//   QObject::connect(&runningCopy, &SingleInstance::RequestReceived, &window, &Window::obey);
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Meets the other copies at the name of this user and session.
    explicit SingleInstance(QObject* parent = nullptr);
    // Meets them at `serverName` instead.
    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);

    // True: this process runs, as the copy that later starts report to
    // through RequestReceived or, when that cannot safely be, on its own
    // (the reason goes to standard error). False: another copy runs and has
    // taken `request`; this process should exit.
    bool Claim(const QByteArray& request);

signals:
    void RequestReceived(const QByteArray& request);

private:
    bool handTo(const QByteArray& request);
    bool serve();
    void readRequest();
    void takeRequest(LocalConnection* socket);

    QString serverName_;
    // Why there is no name, when there is none.
    QString problem_;
    LocalServer server_;
};

}  // namespace varkelo

#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

#include "core/InstanceRequest.h"
#include "platform/instance/LocalServer.h"

namespace varkelo {

class StartLock;

// Keeps one running copy of the program per user and graphical session.
// The first copy to `Claim` listens at the session's InstanceName; a later
// start finds it there, hands it a request, is answered and exits. A
// socket is only ever replaced when it is provably left behind by a copy
// that died; one that a live copy serves, however busy, is never touched.
// Each side checks that the other runs as the same user, and a request is
// read by readInstanceRequest's rules: a bad one is refused, and the
// running copy carries on.
//
//   SingleInstance runningCopy;
//   if (!runningCopy.Claim({InstanceVerb::Show, {}, activationToken}))
//       return 0;  // the running copy took it
//   QObject::connect(&runningCopy, &SingleInstance::requestReceived, &window, &Window::obey);
//
// A start that should cost a later copy as little as it can hands off
// before it builds its application object, and serves once it has one:
//
//   SingleInstance runningCopy;
//   if (runningCopy.HandOff(request))
//       return 0;
//   QApplication application(argc, argv);
//   runningCopy.Serve();
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Meets the other copies at the name of this user and session.
    explicit SingleInstance(QObject* parent = nullptr);
    // Meets them at `serverName` instead.
    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True: this process runs, as the copy that later starts report to
    // through requestReceived or, when that cannot safely be, on its own
    // (the reason goes to standard error). False: another copy runs and has
    // taken `request` (or refused it, which is said on standard error);
    // this process should exit. A request that cannot be sent as it is
    // (see encodeInstanceRequest) is sent as its bare verb.
    bool Claim(const InstanceRequest& request);

    // Claim in two steps. HandOff needs no application object: true, the
    // running copy took `request` and this process should exit; false,
    // this process runs and calls Serve once its event loop can be had.
    // The start lock is held from one to the other.
    bool HandOff(const InstanceRequest& request);
    void Serve();

signals:
    void requestReceived(const varkelo::InstanceRequest& request);

private:
    bool handTo(const QByteArray& request);
    bool serve();
    void readRequest();
    void takeRequest(LocalConnection* socket);
    void answer(LocalConnection* socket, const QByteArray& answer);

    QString serverName_;
    // Why there is no name, when there is none.
    QString problem_;
    LocalServer server_;
    std::unique_ptr<StartLock> lock_;
    bool serving_ = false;
};

}  // namespace varkelo

Q_DECLARE_METATYPE(varkelo::InstanceRequest)

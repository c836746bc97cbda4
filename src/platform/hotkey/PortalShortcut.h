#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace varkelo {

// One shortcut bound through the desktop portal's GlobalShortcuts
// interface, as Wayland desktops offer global shortcuts: a session is
// created, the shortcut bound to it with the trigger we would like (the
// desktop, often the user in a dialog, decides the real one), and the
// portal's Activated signal for that session and shortcut is passed on.
// Each call answers through a Request object whose Response signal carries
// the outcome; its path is known before the call from our handle_token, so
// the answer cannot arrive before we listen for it.
class PortalShortcut final : public QObject {
    Q_OBJECT
public:
    explicit PortalShortcut(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Binds the shortcut; only the first call of an object asks the portal,
    // since each binding may ask the user.
    void bind(const QString& id, const QString& description, const QString& preferredTrigger);

    // The trigger the desktop reports once bound, in its own words; may be empty.
    QString triggerDescription() const { return triggerDescription_; }

signals:
    void bound();
    // The portal's activation_token when it hands one (version 2), for the
    // window to be brought to the front with.
    void activated(const QString& activationToken);
    // Why there is no shortcut: no session bus, no portal, an old portal,
    // or the desktop refused.
    void failed(const QString& reason);

private slots:
    void onResponse(const QDBusMessage& message);
    void onActivated(const QDBusMessage& message);

private:
    enum class Step { Idle, Version, Session, Binding, Bound, Failed };

    void askVersion();
    void createSession();
    void bindShortcut();
    // Listens on the request object a call with `token` will answer on.
    QString listenForResponse(const QString& token);
    // The call's reply names its request; listens there if it is not the expected one.
    void followRequest(const QString& path);
    void stopListening();
    void fail(const QString& reason);
    QString nextToken();

    QDBusConnection bus_;
    Step step_ = Step::Idle;
    QString id_;
    QString description_;
    QString preferredTrigger_;
    QString requestPath_;
    QString sessionPath_;
    QString triggerDescription_;
    int tokens_ = 0;
};

}  // namespace varkelo

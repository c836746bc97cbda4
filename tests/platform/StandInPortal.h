#pragma once

// A desktop portal of the test's own with the GlobalShortcuts interface, on
// a connection of its own to a private session bus (dbus-run-session), as a
// Wayland desktop's portal answers: each call returns a request path, and
// the outcome follows as that request's Response signal.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>

struct StandInShortcut {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(StandInShortcut)

inline QDBusArgument& operator<<(QDBusArgument& argument, const StandInShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, StandInShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

class StandInPortal : public QDBusVirtualObject {
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

    struct Binding {
        QString session;
        QList<StandInShortcut> shortcuts;
        QVariantMap options;
    };

    uint version = 1;       // 0: the portal has no GlobalShortcuts interface
    uint bindResponse = 0;  // 1: the user cancelled
    // As portals before handle_token: requests on paths of the portal's
    // choosing, whose Response can only be listened for after the reply.
    bool ownRequestPaths = false;
    QList<QVariantMap> sessionOptions;
    QList<Binding> bindings;
    QString sessionPath;
    QString lastRequestPath;

    StandInPortal()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in-portal")))
    {
        qDBusRegisterMetaType<StandInShortcut>();
        qDBusRegisterMetaType<QList<StandInShortcut>>();
        bus_.registerVirtualObject(kPath, this, QDBusConnection::SingleNode);
    }

    ~StandInPortal() override
    {
        bus_.unregisterObject(kPath);
        bus_.unregisterService(kService);
    }

    bool isConnected() const { return bus_.isConnected(); }
    bool start() { return bus_.registerService(kService); }

    // What a desktop sends when the user presses a bound shortcut.
    void activate(const QString& session, const QString& id, const QVariantMap& options)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234) << options;
        bus_.send(signal);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const QList<QVariant> arguments = message.arguments();
        if (message.member() == QLatin1String("Get")) {
            if (version == 0 || arguments.value(0).toString() != kInterface)
                bus_.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                                   QStringLiteral("No such interface")));
            else
                bus_.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
            return true;
        }
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        if (message.member() == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
            sessionOptions << options;
            sessionPath = QStringLiteral("%1/session/%2/%3")
                              .arg(kPath, sender, options.value(QStringLiteral("session_handle_token")).toString());
            answer(message, sender, options, 0, {{QStringLiteral("session_handle"), sessionPath}});
            return true;
        }
        if (message.member() == QLatin1String("BindShortcuts")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
            bindings << Binding{arguments.value(0).value<QDBusObjectPath>().path(),
                                qdbus_cast<QList<StandInShortcut>>(arguments.value(1)), options};
            QList<StandInShortcut> bound = bindings.last().shortcuts;
            for (StandInShortcut& shortcut : bound)
                shortcut.properties = {{QStringLiteral("description"), shortcut.properties.value("description")},
                                       {QStringLiteral("trigger_description"), QStringLiteral("Press Ctrl+Alt+W")}};
            answer(message, sender, options, bindResponse, {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
            return true;
        }
        return false;
    }

private:
    // The reply names the request; its Response follows, as portals send it.
    void answer(const QDBusMessage& call, const QString& sender, const QVariantMap& options, uint response,
                const QVariantMap& results)
    {
        const QString token = ownRequestPaths ? QStringLiteral("chosen_by_the_portal_%1").arg(++requests_)
                                              : options.value(QStringLiteral("handle_token")).toString();
        lastRequestPath = QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token);
        bus_.send(call.createReply(QVariant::fromValue(QDBusObjectPath(lastRequestPath))));
        QDBusMessage signal = QDBusMessage::createSignal(
            lastRequestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << response << results;
        QTimer::singleShot(ownRequestPaths ? 200 : 0, [bus = bus_, signal]() mutable { bus.send(signal); });
    }

    QDBusConnection bus_;
    int requests_ = 0;
};

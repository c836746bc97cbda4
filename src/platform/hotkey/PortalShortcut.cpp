#include "platform/hotkey/PortalShortcut.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

// One entry of BindShortcuts' a(sa{sv}): the shortcut's id and its properties.
struct PortalShortcutEntry {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(PortalShortcutEntry)

namespace varkelo {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The interface's first version has all this uses; 2 adds activation tokens.
constexpr uint kLeastVersion = 1;
constexpr uint kResponseSuccess = 0;

// A value of a reply's a{sv}, which arrives unconverted.
QVariantMap toMap(const QVariant& value) { return qdbus_cast<QVariantMap>(value); }

// Portals differ in whether they hand the session handle as a string or an object path.
QString pathOf(const QVariant& value)
{
    return value.userType() == qMetaTypeId<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                                              : value.toString();
}

}  // namespace

PortalShortcut::PortalShortcut(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus))
{
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
}

void PortalShortcut::bind(const QString& id, const QString& description, const QString& preferredTrigger)
{
    if (step_ != Step::Idle)
        return;
    id_ = id;
    description_ = description;
    preferredTrigger_ = preferredTrigger;
    if (!bus_.isConnected()) {
        fail(QStringLiteral("there is no D-Bus session bus for the desktop portal"));
        return;
    }
    askVersion();
}

void PortalShortcut::askVersion()
{
    step_ = Step::Version;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (reply.isError()) {
            fail(QStringLiteral("the desktop portal offers no global shortcuts (%1)").arg(reply.error().message()));
            return;
        }
        const uint version = reply.value().variant().toUInt();
        if (version < kLeastVersion) {
            fail(QStringLiteral("the desktop portal's global shortcuts are too old (version %1)").arg(version));
            return;
        }
        createSession();
    });
}

void PortalShortcut::createSession()
{
    step_ = Step::Session;
    const QString token = nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), listenForResponse(token)},
                        {QStringLiteral("session_handle_token"), nextToken()}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            fail(QStringLiteral("the desktop portal refused a shortcut session (%1)").arg(reply.error().message()));
            return;
        }
        if (step_ == Step::Session)
            followRequest(reply.value().path());
    });
}

void PortalShortcut::bindShortcut()
{
    step_ = Step::Binding;
    bus_.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    const QString token = nextToken();
    const QList<PortalShortcutEntry> shortcuts{
        {id_,
         {{QStringLiteral("description"), description_}, {QStringLiteral("preferred_trigger"), preferredTrigger_}}}};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(sessionPath_)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), listenForResponse(token)}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError())
            fail(QStringLiteral("the desktop portal refused the shortcut (%1)").arg(reply.error().message()));
        else if (step_ == Step::Binding)
            followRequest(reply.value().path());
    });
}

void PortalShortcut::onResponse(const QDBusMessage& message)
{
    stopListening();
    const QList<QVariant> arguments = message.arguments();
    const uint response = arguments.value(0, 2U).toUInt();
    const QVariantMap results = toMap(arguments.value(1));
    if (step_ == Step::Session) {
        sessionPath_ = pathOf(results.value(QStringLiteral("session_handle")));
        if (response != kResponseSuccess || sessionPath_.isEmpty())
            fail(QStringLiteral("the desktop portal did not open a shortcut session"));
        else
            bindShortcut();
    } else if (step_ == Step::Binding) {
        if (response != kResponseSuccess) {
            fail(QStringLiteral("the desktop did not bind the shortcut"));
            return;
        }
        for (const PortalShortcutEntry& entry :
             qdbus_cast<QList<PortalShortcutEntry>>(results.value(QStringLiteral("shortcuts"))))
            if (entry.id == id_)
                triggerDescription_ = entry.properties.value(QStringLiteral("trigger_description")).toString();
        step_ = Step::Bound;
        emit bound();
    }
}

void PortalShortcut::onActivated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (step_ != Step::Bound || arguments.size() < 2 || pathOf(arguments.at(0)) != sessionPath_ ||
        arguments.at(1).toString() != id_)
        return;
    emit activated(toMap(arguments.value(3)).value(QStringLiteral("activation_token")).toString());
}

QString PortalShortcut::listenForResponse(const QString& token)
{
    // The request's path: the caller's unique name without its colon, dots as underscores.
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    requestPath_ = QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token);
    bus_.connect(kService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(onResponse(QDBusMessage)));
    return token;
}

void PortalShortcut::followRequest(const QString& path)
{
    // Portals before handle_token answer on a path of their own choosing.
    if (path == requestPath_)
        return;
    stopListening();
    requestPath_ = path;
    bus_.connect(kService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(onResponse(QDBusMessage)));
}

void PortalShortcut::stopListening()
{
    if (requestPath_.isEmpty())
        return;
    bus_.disconnect(kService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(onResponse(QDBusMessage)));
    requestPath_.clear();
}

void PortalShortcut::fail(const QString& reason)
{
    stopListening();
    step_ = Step::Failed;
    emit failed(reason);
}

QString PortalShortcut::nextToken()
{
    return QStringLiteral("varkelo_%1_%2").arg(QCoreApplication::applicationPid()).arg(++tokens_);
}

}  // namespace varkelo

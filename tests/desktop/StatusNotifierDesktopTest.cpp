// The tray icon where the desktop shows icons over D-Bus (StatusNotifier):
// a minimal watcher and host of our own on a private session bus (started
// by dbus-run-session), the program as a Wayland client (with-weston.sh).
// The icon must register, carry its tooltip and offer its menu's items.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QtTest>

namespace {

constexpr int kWaitMs = 10000;
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// Calls wait with the event loop running: the program asks the watcher,
// which is this process, while it answers.
QVariant propertyOf(const QString& service, const QString& path, const QString& interface, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get");
    call << interface << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::BlockWithGui, kWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// The labels of a dbusmenu layout's items, in order; a separator reads "-".
QStringList labelsOf(const QDBusArgument& layout)
{
    QStringList labels;
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const QDBusArgument item = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        item.beginStructure();
        item >> childId >> childProperties;
        item.endStructure();
        labels << (childProperties.value("type").toString() == "separator" ? QStringLiteral("-")
                                                                           : childProperties.value("label").toString());
    }
    layout.endArray();
    layout.endStructure();
    return labels;
}

}  // namespace

// The watcher's side of the protocol: it takes registrations and says a host is there.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

public slots:
    // An item names its bus service, or only its object path on the caller's connection.
    void RegisterStatusNotifierItem(const QString& serviceOrPath, const QDBusMessage& message)
    {
        items_ << (serviceOrPath.startsWith('/') ? message.service() + serviceOrPath : serviceOrPath);
        emit StatusNotifierItemRegistered(items_.last());
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    QStringList items_;
};

class StatusNotifierDesktopTest : public QObject {
    Q_OBJECT

private:
    Watcher watcher;

private slots:
    void initTestCase()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "no session bus (run under dbus-run-session)");
        QVERIFY(bus.registerObject("/StatusNotifierWatcher", &watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                       QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(kWatcherService));
    }

    void iconRegistersWithItsTooltipAndMenu()
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VARKELO_PROGRAM), {"/startup"});
        QVERIFY(program.waitForStarted(kWaitMs));
        const auto stop = qScopeGuard([&] {
            program.kill();
            program.waitForFinished(kWaitMs);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.items().isEmpty(), kWaitMs);
        const QString item = watcher.items().first();
        const QString service = item.section('/', 0, 0);
        const QString path = item.contains('/') ? '/' + item.section('/', 1) : QStringLiteral("/StatusNotifierItem");

        // ToolTip: (icon name, icon pixmaps, title, text).
        const QDBusArgument tip =
            propertyOf(service, path, "org.kde.StatusNotifierItem", "ToolTip").value<QDBusArgument>();
        QString iconName;
        QString title;
        QString text;
        tip.beginStructure();
        tip >> iconName;
        tip.beginArray();
        while (!tip.atEnd()) {
            int width = 0;
            int height = 0;
            QByteArray pixels;
            tip.beginStructure();
            tip >> width >> height >> pixels;
            tip.endStructure();
        }
        tip.endArray();
        tip >> title >> text;
        tip.endStructure();
        QVERIFY2((title + text).contains(":: Varkelo :: v3.0,"), qPrintable(title + " | " + text));

        const auto menu = propertyOf(service, path, "org.kde.StatusNotifierItem", "Menu").value<QDBusObjectPath>();
        QVERIFY(!menu.path().isEmpty());
        QDBusMessage layoutCall =
            QDBusMessage::createMethodCall(service, menu.path(), "com.canonical.dbusmenu", "GetLayout");
        layoutCall << 0 << -1 << QStringList();
        const QDBusMessage layout = QDBusConnection::sessionBus().call(layoutCall, QDBus::BlockWithGui, kWaitMs);
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(layout.arguments().size(), 2);
        QCOMPARE(labelsOf(layout.arguments().at(1).value<QDBusArgument>()), (QStringList{"Show", "Hide", "-", "Exit"}));
    }
};

QTEST_GUILESS_MAIN(StatusNotifierDesktopTest)
#include "StatusNotifierDesktopTest.moc"

// The global shortcut as a Wayland client (with-weston.sh) asks for it:
// through the desktop portal, here a stand-in on a private session bus
// (dbus-run-session). Bound once with our id, description and trigger; the
// portal's Activated fires activated() with its activation token; and
// without a portal, one line on standard error.
#include "platform/hotkey/GlobalShortcut.h"

#include "../platform/StandInPortal.h"

#include <QGuiApplication>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace varkelo {
namespace {

constexpr int kWaitMs = 5000;

// What the code under test writes on standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        file_.open();
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }

    QString text()
    {
        restore();
        file_.seek(0);
        return QString::fromUtf8(file_.readAll());
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

}  // namespace

class WaylandShortcutDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus (run under dbus-run-session)");
    }

    void bindsThroughThePortalOnceAndFires()
    {
        StandInPortal portal;
        QVERIFY(portal.start());
        GlobalShortcut shortcut;
        QSignalSpy activated(&shortcut, &GlobalShortcut::activated);
        QSignalSpy unavailable(&shortcut, &GlobalShortcut::unavailable);
        QVERIFY(shortcut.setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+W"))));
        QTRY_COMPARE_WITH_TIMEOUT(portal.bindings.size(), 1, kWaitMs);
        const StandInShortcut bound = portal.bindings.first().shortcuts.value(0);
        QCOMPARE(bound.id, QStringLiteral("look-up-selection"));
        QCOMPARE(bound.properties.value("description").toString(), QStringLiteral("Look up selection"));
        QCOMPARE(bound.properties.value("preferred_trigger").toString(), QStringLiteral("CTRL+ALT+w"));

        // A changed setting in the same run asks the user nothing more.
        QVERIFY(shortcut.setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+Q"))));
        QTest::qWait(300);
        QCOMPARE(portal.sessionOptions.size(), 1);
        QCOMPARE(portal.bindings.size(), 1);

        portal.activate(portal.sessionPath, QStringLiteral("look-up-selection"),
                        {{QStringLiteral("activation_token"), QStringLiteral("wayland-token-1")}});
        QVERIFY(activated.wait(kWaitMs));
        QCOMPARE(shortcut.activationToken(), QStringLiteral("wayland-token-1"));
        QCOMPARE(unavailable.size(), 0);
    }

    void withoutAPortalIsOneLineOnStandardError()
    {
        GlobalShortcut shortcut;
        QSignalSpy unavailable(&shortcut, &GlobalShortcut::unavailable);
        StandardErrorCapture errors;
        QVERIFY(shortcut.setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+W"))));
        QVERIFY(unavailable.wait(kWaitMs));
        const QString text = errors.text();
        QCOMPARE(text.count(QLatin1Char('\n')), 1);
        QVERIFY2(text.startsWith(QStringLiteral("varkelo: the shortcut Ctrl+Alt+W is not available: the desktop "
                                                "portal offers no global shortcuts")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("; look-up by shortcut is off\n")), qPrintable(text));
    }
};

}  // namespace varkelo

QTEST_MAIN(varkelo::WaylandShortcutDesktopTest)
#include "WaylandShortcutDesktopTest.moc"

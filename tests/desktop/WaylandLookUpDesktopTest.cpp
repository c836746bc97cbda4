// The look-up's platform parts as a Wayland client (with-weston.sh) has
// them. The global shortcut goes through the desktop portal, here a
// stand-in on a private session bus (dbus-run-session): bound once with our
// id, description and trigger; the portal's Activated fires activated()
// with its activation token; without a portal, one line on standard error.
// The selection waits for the keyboard focus; the activation token is used
// and gone.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include "platform/hotkey/GlobalShortcut.h"
#include "platform/lookup/SelectionText.h"
#include "platform/shell/WindowActivation.h"
#include "../platform/StandInPortal.h"
#include "../platform/StandardErrorCapture.h"

namespace varkelo {
namespace {

constexpr int kWaitMs = 5000;

}  // namespace

class WaylandLookUpDesktopTest : public QObject {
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

        // Turned off, the desktop's binding stays, and its presses do nothing.
        QVERIFY(shortcut.setKeySequence(QKeySequence()));
        portal.activate(portal.sessionPath, QStringLiteral("look-up-selection"), {});
        QTest::qWait(300);
        QCOMPARE(activated.size(), 1);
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

    // The headless compositor has no seat, so no window of ours ever has
    // the keyboard focus: the read waits its time, then answers.
    void theSelectionWaitsForTheKeyboardFocus()
    {
        QVERIFY(QGuiApplication::focusWindow() == nullptr);
        SelectionText selection;
        QSignalSpy ready(&selection, &SelectionText::ready);
        QElapsedTimer waited;
        waited.start();
        selection.read(800);
        QVERIFY(ready.wait(kWaitMs));
        QVERIFY2(waited.elapsed() >= 750, qPrintable(QString::number(waited.elapsed())));
    }

    void anActivationTokenIsNotLeftBehind()
    {
        QWidget window;
        WindowActivation::activate(window, QStringLiteral("token-from-the-launcher"));
        QVERIFY(window.isVisible());
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    }
};

}  // namespace varkelo

QTEST_MAIN(varkelo::WaylandLookUpDesktopTest)
#include "WaylandLookUpDesktopTest.moc"

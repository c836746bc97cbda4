// The global shortcut through the desktop portal, against a stand-in portal
// on a private session bus (run under dbus-run-session): bound once with
// our id, description and trigger, activated only for its own session and
// id, and each way a desktop can say no.
#include <QtTest>

#include <memory>

#include "platform/hotkey/PortalShortcut.h"
#include "StandInPortal.h"

namespace varkelo {
namespace {

constexpr int kWaitMs = 5000;
const QString kId = QStringLiteral("look-up-selection");
const QString kDescription = QStringLiteral("Look up selection");
const QString kTrigger = QStringLiteral("CTRL+ALT+w");

}  // namespace

class PortalShortcutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandInPortal> portal_;

private slots:
    void init()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus (run under dbus-run-session)");
        portal_ = std::make_unique<StandInPortal>();
        QVERIFY(portal_->isConnected());
    }

    void cleanup() { portal_.reset(); }

    void bindsOnceWithItsIdDescriptionAndTrigger()
    {
        QVERIFY(portal_->start());
        PortalShortcut shortcut;
        QSignalSpy bound(&shortcut, &PortalShortcut::bound);
        QSignalSpy failed(&shortcut, &PortalShortcut::failed);
        shortcut.bind(kId, kDescription, kTrigger);
        QVERIFY(bound.wait(kWaitMs));
        QCOMPARE(failed.size(), 0);

        QCOMPARE(portal_->sessionOptions.size(), 1);
        const QVariantMap options = portal_->sessionOptions.first();
        QVERIFY(!options.value("handle_token").toString().isEmpty());
        QVERIFY(!options.value("session_handle_token").toString().isEmpty());
        QCOMPARE(portal_->bindings.size(), 1);
        const StandInPortal::Binding binding = portal_->bindings.first();
        QCOMPARE(binding.session, portal_->sessionPath);
        QCOMPARE(binding.shortcuts.size(), 1);
        QCOMPARE(binding.shortcuts.first().id, kId);
        QCOMPARE(binding.shortcuts.first().properties.value("description").toString(), kDescription);
        QCOMPARE(binding.shortcuts.first().properties.value("preferred_trigger").toString(), kTrigger);
        // Each call's token is its own, or the answers would be confused.
        QVERIFY(binding.options.value("handle_token").toString() != options.value("handle_token").toString());
        QCOMPARE(shortcut.triggerDescription(), QStringLiteral("Press Ctrl+Alt+W"));

        // A binding may ask the user; a second call asks nothing.
        shortcut.bind(kId, kDescription, QStringLiteral("CTRL+ALT+x"));
        QTest::qWait(300);
        QCOMPARE(portal_->sessionOptions.size(), 1);
        QCOMPARE(portal_->bindings.size(), 1);
    }

    void bindsWithAPortalThatNamesItsOwnRequests()
    {
        portal_->ownRequestPaths = true;
        QVERIFY(portal_->start());
        PortalShortcut shortcut;
        QSignalSpy bound(&shortcut, &PortalShortcut::bound);
        QSignalSpy activated(&shortcut, &PortalShortcut::activated);
        shortcut.bind(kId, kDescription, kTrigger);
        QVERIFY(bound.wait(kWaitMs));
        QCOMPARE(portal_->bindings.size(), 1);
        portal_->activate(portal_->sessionPath, kId, {});
        QVERIFY(activated.wait(kWaitMs));
    }

    void activatedOnlyForItsSessionAndId()
    {
        QVERIFY(portal_->start());
        PortalShortcut shortcut;
        QSignalSpy bound(&shortcut, &PortalShortcut::bound);
        QSignalSpy activated(&shortcut, &PortalShortcut::activated);
        shortcut.bind(kId, kDescription, kTrigger);
        QVERIFY(bound.wait(kWaitMs));

        portal_->activate(portal_->sessionPath, QStringLiteral("another-shortcut"), {});
        portal_->activate(portal_->sessionPath + QStringLiteral("_other"), kId, {});
        portal_->activate(portal_->sessionPath, kId, {{QStringLiteral("activation_token"), QStringLiteral("token-7")}});
        QVERIFY(activated.wait(kWaitMs));
        QTest::qWait(200);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toString(), QStringLiteral("token-7"));

        // A portal of version 1 hands no token.
        portal_->activate(portal_->sessionPath, kId, {});
        QVERIFY(activated.wait(kWaitMs));
        QCOMPARE(activated.last().first().toString(), QString());
    }

    void failsWithTheReason_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<uint>("version");
        QTest::addColumn<uint>("bindResponse");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no portal") << false << 1U << 0U << "the desktop portal offers no global shortcuts";
        QTest::newRow("a portal without the interface")
            << true << 0U << 0U << "the desktop portal offers no global shortcuts";
        QTest::newRow("the user cancels") << true << 1U << 1U << "the desktop did not bind the shortcut";
    }

    void failsWithTheReason()
    {
        QFETCH(bool, running);
        QFETCH(uint, version);
        QFETCH(uint, bindResponse);
        QFETCH(QString, reason);
        portal_->version = version;
        portal_->bindResponse = bindResponse;
        if (running)
            QVERIFY(portal_->start());
        PortalShortcut shortcut;
        QSignalSpy failed(&shortcut, &PortalShortcut::failed);
        QSignalSpy bound(&shortcut, &PortalShortcut::bound);
        shortcut.bind(kId, kDescription, kTrigger);
        QVERIFY(failed.wait(kWaitMs));
        QVERIFY2(failed.first().first().toString().startsWith(reason), qPrintable(failed.first().first().toString()));
        QCOMPARE(bound.size(), 0);
        // Failed is final: no second attempt behind the user's back.
        shortcut.bind(kId, kDescription, kTrigger);
        QTest::qWait(200);
        QCOMPARE(failed.size(), 1);
        QVERIFY(portal_->bindings.size() <= 1);
    }

    void noSessionBusIsAFailureToo()
    {
        PortalShortcut shortcut(QDBusConnection(QStringLiteral("never connected")));
        QSignalSpy failed(&shortcut, &PortalShortcut::failed);
        shortcut.bind(kId, kDescription, kTrigger);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("there is no D-Bus session bus for the desktop portal"));
    }
};

}  // namespace varkelo

QTEST_GUILESS_MAIN(varkelo::PortalShortcutTest)
#include "PortalShortcutTest.moc"

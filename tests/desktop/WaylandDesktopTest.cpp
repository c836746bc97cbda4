// The program as a Wayland client of a headless compositor (weston, started
// by with-weston.sh) that has no notification area: the window shows and
// searches, the program ends cleanly, and a second start reaches the running
// copy. The compositor's view is read from the client's own protocol log.
#include <QApplication>
#include <QProcess>
#include <QtTest>

#include "platform/controls/TTntListBox.h"
#include "platform/fonts/FontSubstitutes.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"

using namespace varkelo;

namespace {

constexpr int kWaitMs = 10000;

Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"Sharp", u"Tea", u"Tent"};
    d.pmean = {u"\u062A\u06D0\u0631\u0647", u"\u0686\u0627\u06CC", u"\u062E\u06CC\u0645\u0647"};
    d.pword = {u"\u062A\u06D0\u0631\u0647"};
    d.emean = {u"sharp"};
    return d;
}

}  // namespace

class WaylandDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        installFontSubstitutes();
    }

    void windowShowsAndSearches()
    {
        TForm1 form(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClicks(form.re1, "ten");
        QCOMPARE(form.eword->ItemIndex(), 2);
    }

    // No notification area here: closing the window is the way out, and it
    // ends the event loop cleanly; so does "Exit".
    void closingOrExitEndsTheProgram_data()
    {
        QTest::addColumn<bool>("throughExit");
        QTest::newRow("close") << false;
        QTest::newRow("Exit") << true;
    }

    void closingOrExitEndsTheProgram()
    {
        QFETCH(bool, throughExit);
        TForm1 form(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTimer::singleShot(0, &form, [&] { throughExit ? form.Exit1->trigger() : void(form.close()); });
        constexpr int kStillRunning = 7;
        QTimer::singleShot(kWaitMs, qApp, [] { QCoreApplication::exit(kStillRunning); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }

    void theProgramShowsAndASecondStartReachesIt()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WAYLAND_DEBUG", "client");
        QProcess first;
        first.setProcessEnvironment(environment);
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.start(QStringLiteral(VARKELO_PROGRAM), {});
        QVERIFY(first.waitForStarted(kWaitMs));
        QByteArray log;
        // A titled top-level surface, configured by the compositor and given its first picture.
        const auto shown = [&] {
            log += first.readAll();
            const qsizetype titled = log.indexOf("xdg_toplevel@");
            return titled >= 0 && log.indexOf("set_title(\"Varkelo v3.0\")") >= 0 &&
                   log.indexOf("ack_configure", titled) >= 0 && log.indexOf("wl_surface@", titled) >= 0 &&
                   log.indexOf(".attach(", titled) >= 0;
        };
        QVERIFY2(QTest::qWaitFor(shown, kWaitMs), log.right(2000).constData());

        QProcess second;
        second.start(QStringLiteral(VARKELO_PROGRAM), {});
        QVERIFY(second.waitForFinished(kWaitMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished(kWaitMs);
    }
};

QTEST_MAIN(WaylandDesktopTest)
#include "WaylandDesktopTest.moc"

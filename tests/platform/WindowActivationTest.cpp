// Bringing a window forward where the platform has no window manager to
// ask (offscreen), and the time a startup id carries for X11's.
#include <QWidget>
#include <QtTest>

#include "platform/shell/WindowActivation.h"

namespace varkelo {

class WindowActivationTest : public QObject {
    Q_OBJECT

private slots:
    void timeOfStartupId_data()
    {
        QTest::addColumn<QString>("startupId");
        QTest::addColumn<qint64>("time");  // -1: none
        QTest::newRow("launcher's form") << "xfce4-panel/|usr|bin|varkelo/1234-0-host_TIME98765" << qint64(98765);
        QTest::newRow("the last _TIME counts") << "a_TIME1-b_TIME22" << qint64(22);
        QTest::newRow("largest 32-bit time") << "x_TIME4294967295" << qint64(4294967295);
        QTest::newRow("beyond 32 bits") << "x_TIME4294967296" << qint64(-1);
        QTest::newRow("no time") << "varkelo-1234-host" << qint64(-1);
        QTest::newRow("nothing after _TIME") << "x_TIME" << qint64(-1);
        QTest::newRow("sign") << "x_TIME+5" << qint64(-1);
        QTest::newRow("trailing text") << "x_TIME12ab" << qint64(-1);
        QTest::newRow("a Wayland token") << "f3a9c0de-51e2-4c45-9a1b-7e2a0d33f0aa" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }

    void timeOfStartupId()
    {
        QFETCH(QString, startupId);
        QFETCH(qint64, time);
        const std::optional<std::uint32_t> found = WindowActivation::timeOfStartupId(startupId);
        QCOMPARE(found ? qint64(*found) : qint64(-1), time);
    }

    void showsAHiddenOrMinimizedWindowActive_data()
    {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("hidden") << false;
        QTest::newRow("minimized") << true;
    }

    void showsAHiddenOrMinimizedWindowActive()
    {
        QFETCH(bool, minimized);
        QWidget other;
        other.show();
        QWidget window;
        window.move(40, 30);
        if (minimized)
            window.showMinimized();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());

        WindowActivation::activate(window, QStringLiteral("unused_TIME5"));
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        QTRY_VERIFY(window.isActiveWindow());
        // At its place.
        QCOMPARE(window.pos(), QPoint(40, 30));
    }
};

}  // namespace varkelo

QTEST_MAIN(varkelo::WindowActivationTest)
#include "WindowActivationTest.moc"

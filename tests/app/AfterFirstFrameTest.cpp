#include <QApplication>
#include <QPointer>
#include <QtTest>

#include <memory>

#include "app/AfterFirstFrame.h"
#include "../platform/PaintCount.h"

using namespace varkelo;

class AfterFirstFrameTest : public QObject {
    Q_OBJECT

private slots:
    // The work waits for the loop, and for a shown window's first paint;
    // a window with nothing to paint does not hold it up.
    void runsOnceTheFirstFrameIsOut_data()
    {
        QTest::addColumn<QString>("showing");
        QTest::addColumn<bool>("painted");
        QTest::newRow("shown") << "shown" << true;
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("minimised") << "minimised" << false;
    }

    void runsOnceTheFirstFrameIsOut()
    {
        QFETCH(QString, showing);
        QFETCH(bool, painted);
        QWidget window;
        window.resize(200, 100);
        const PaintCount paints(window);
        int runs = 0;
        int paintsBeforeWork = -1;
        new AfterFirstFrame(window, [&] {
            ++runs;
            paintsBeforeWork = paints.count;
        });
        // As the main window does, it is shown (or not) after the work was asked for.
        if (showing == "shown")
            window.show();
        else if (showing == "minimised")
            window.showMinimized();
        QCOMPARE(runs, 0);

        QTRY_COMPARE(runs, 1);
        QCOMPARE(paintsBeforeWork > 0, painted);
    }

    // The latest moment passing after the work ran does not run it again.
    void runsOnlyOnce()
    {
        QWidget window;
        int runs = 0;
        new AfterFirstFrame(window, [&] { ++runs; });
        window.show();
        QTRY_COMPARE(runs, 1);
        QTest::qWait(1200);
        QCOMPARE(runs, 1);
    }

    // A window gone before its frame takes its work with it; work that ends
    // the window it waited for ends cleanly.
    void theWindowMayGo()
    {
        int runs = 0;
        auto gone = std::make_unique<QWidget>();
        new AfterFirstFrame(*gone, [&] { ++runs; });
        gone->show();
        gone.reset();
        QTest::qWait(50);
        QCOMPARE(runs, 0);

        QPointer<QWidget> ending = new QWidget;
        new AfterFirstFrame(*ending, [&] {
            ++runs;
            delete ending;
        });
        ending->show();
        QTRY_VERIFY(ending.isNull());
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(AfterFirstFrameTest)
#include "AfterFirstFrameTest.moc"

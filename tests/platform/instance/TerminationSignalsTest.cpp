// The signals that end a session, a terminal or a Ctrl+C, told from the
// event loop; and given back when no longer caught.
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>

#include "platform/instance/TerminationSignals.h"

using namespace varkelo;

class TerminationSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void eachSignalIsToldInOrder()
    {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        // Raised before the event loop runs, as at a start: kept until it does.
        QCOMPARE(::raise(SIGHUP), 0);
        QCOMPARE(::raise(SIGTERM), 0);
        QCOMPARE(::raise(SIGINT), 0);
        QCOMPARE(received.count(), 0);
        QTRY_COMPARE(received.count(), 3);
        QCOMPARE(received.at(0).at(0).toInt(), SIGHUP);
        QCOMPARE(received.at(1).at(0).toInt(), SIGTERM);
        QCOMPARE(received.at(2).at(0).toInt(), SIGINT);
    }

    void theHandlersBeforeComeBack()
    {
        struct sigaction before {};
        ::sigaction(SIGTERM, nullptr, &before);
        {
            TerminationSignals termination;
            struct sigaction during {};
            ::sigaction(SIGTERM, nullptr, &during);
            QVERIFY(during.sa_handler != before.sa_handler);
        }
        struct sigaction after {};
        ::sigaction(SIGTERM, nullptr, &after);
        QVERIFY(after.sa_handler == before.sa_handler);
        // And a later object catches again.
        TerminationSignals again;
        QSignalSpy received(&again, &TerminationSignals::received);
        QCOMPARE(::raise(SIGTERM), 0);
        QVERIFY(received.wait(5000));
    }
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"

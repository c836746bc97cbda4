// The hand-off between copies of the program: a later start gives its
// request to the running copy and ends; strangers, silent or hostile
// clients and copies of other users change nothing.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>

#include "platform/instance/SingleInstance.h"
#include "InstanceTestSupport.h"

using namespace varkelo;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.isValid()); }

    // Every field arrives as it was sent, Pashto text and tokens included.
    void aSecondStartHandsItsRequestToTheRunningCopy_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("show") << QByteArray("show");
        QTest::newRow("startup") << QByteArray("startup");
        QTest::newRow("show with a startup id") << QByteArray("show\t\thost-4211-1_TIME987");
        QTest::newRow("lookup in Pashto") << QByteArray("lookup\t\xD9\xBE\xDA\x9A\xD8\xAA\xD9\x88 word\tkwin-4f1c");
        QTest::newRow("lookup of the selection") << QByteArray("lookup-selection\t\tgnome-shell/42");
    }

    void aSecondStartHandsItsRequestToTheRunningCopy()
    {
        QFETCH(QByteArray, request);
        const QString name = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));
        QSignalSpy received(&running, &SingleInstance::requestReceived);

        QProcess* second = startAnotherCopy(name, request, this);
        QVERIFY(received.wait(5000));
        QCOMPARE(describeRequest(received.takeFirst().at(0).value<InstanceRequest>()),
                 describeRequest(*requestDescribed(request)));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
        QCOMPARE(second->exitCode(), 0);
    }

    void aStaleSocketIsReplaced()
    {
        const QString name = folder_.filePath(QStringLiteral("stale"));
        leaveStaleSocket(name);
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));

        // Really serving now: the next start finds this copy.
        QSignalSpy received(&running, &SingleInstance::requestReceived);
        QProcess* second = startAnotherCopy(name, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    void aCleanExitFreesTheName()
    {
        const QString name = folder_.filePath(QStringLiteral("clean"));
        {
            SingleInstance first(name);
            QVERIFY(first.Claim(kShow));
        }
        SingleInstance next(name);
        QVERIFY(next.Claim(kShow));
    }

    void startsAtOnceLeaveOneRunningCopy()
    {
        const QString name = folder_.filePath(QStringLiteral("together"));
        leaveStaleSocket(name);
        QList<QProcess*> copies;
        for (int i = 0; i < 8; ++i)
            copies.append(startAnotherCopy(name, "show", this));
        QStringList outcomes;
        for (QProcess* copy : copies)
            outcomes.append(QString::fromLatin1(outcomeOf(copy)));
        QCOMPARE(outcomes.count(QStringLiteral("running")), 1);
        QCOMPARE(outcomes.count(QStringLiteral("handed")), 7);
    }

    void aStrangerOnTheSocketIsIgnored()
    {
        const QString name = folder_.filePath(QStringLiteral("stranger"));
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));
        QSignalSpy received(&running, &SingleInstance::requestReceived);

        RawClient stranger(name);
        QVERIFY(stranger.connected());
        QVERIFY(stranger.send(QByteArray(1000, 'x')));
        QVERIFY(stranger.closedByPeer(5000));
        QCOMPARE(received.count(), 0);

        QProcess* second = startAnotherCopy(name, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    // A request that breaks the rules is answered "refused" and goes no
    // further; the copy serves the next start as before.
    void aBadRequestIsRefusedAndTheCopyServesOn_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("unknown verb") << QByteArray("open\n\n\n") << QByteArray("an unknown verb");
        QTest::newRow("NUL") << QByteArray("lookup\na\0b\n\n", 12) << QByteArray("a control character");
        QTest::newRow("invalid UTF-8") << QByteArray("lookup\n\xFF\n\n") << QByteArray("not valid UTF-8");
        QTest::newRow("text with show") << QByteArray("show\nwell\n\n") << QByteArray("text given with");
        QTest::newRow("oversize") << QByteArray("lookup\n") + QByteArray(64 * 1024, 'a')
                                  << QByteArray("longer than 4096 bytes");
    }

    void aBadRequestIsRefusedAndTheCopyServesOn()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, reason);
        const QString name = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QProcess* running = startAnotherCopy(name, "show", this, {QStringLiteral("10")});
        QVERIFY(running->waitForReadyRead(10000));
        QCOMPARE(running->readAllStandardOutput().trimmed(), QByteArray("running"));

        RawClient client(name);
        QVERIFY(client.connected());
        client.send(sent);
        QByteArray answer;
        QVERIFY(client.closedByPeer(5000, &answer));
        QCOMPARE(answer, QByteArray("refused\n"));

        QProcess* second = startAnotherCopy(name, "lookup\tword\t", this);
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += running->readAllStandardError()).contains("received lookup\tword\t"), 5000);
        QVERIFY2(errors.contains("a request was refused: ") && errors.contains(reason), errors.constData());
        QCOMPARE(errors.count("received"), 1);
        QCOMPARE(running->state(), QProcess::Running);
        running->kill();
        running->waitForFinished(5000);
    }

    // What a later start cannot send as it is, it sends as its verb alone,
    // and says so: the running copy still comes up.
    void anUnsendableRequestGoesAsItsVerbAlone()
    {
        const QString name = folder_.filePath(QStringLiteral("unsendable"));
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));
        QSignalSpy received(&running, &SingleInstance::requestReceived);

        QProcess* second = startAnotherCopy(name, "lookup\t" + QByteArray(5000, 'a') + "\tkwin-1", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(describeRequest(received.at(0).at(0).value<InstanceRequest>()), QByteArray("lookup\t\t"));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
        QVERIFY(second->readAllStandardError().contains("cannot be sent as it is (longer than 4096 bytes)"));
    }

    void aLockThatIsNeverFreedDelaysTheStartOnlyBriefly()
    {
        const QString name = folder_.filePath(QStringLiteral("locked"));
        QLockFile held(name + QStringLiteral(".lock"));
        QVERIFY(held.lock());
        QProcess* copy = startAnotherCopy(name, "show", this, {QStringLiteral("0")});
        QVERIFY(copy->waitForFinished(10000));
        QCOMPARE(copy->readAllStandardOutput().trimmed(), QByteArray("running"));
        QVERIFY(copy->readAllStandardError().contains("locked.lock stayed taken"));
    }

    void aSilentConnectionIsDropped()
    {
        const QString name = folder_.filePath(QStringLiteral("silent"));
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));
        RawClient silent(name);
        QVERIFY(silent.connected());
        QVERIFY(silent.closedByPeer(5000));
    }

    // A request may come in pieces; the running copy answers once it is whole.
    void aRequestInPiecesIsTakenWhole_data()
    {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("split word") << QByteArrayList{"sh", "ow\n\n\n"} << QByteArray("show\t\t");
        QTest::newRow("line ends alone") << QByteArrayList{"show", "\n", "\n", "\n"} << QByteArray("show\t\t");
        QTest::newRow("byte by byte") << QByteArrayList{"s", "h", "o", "w", "\n", "\n", "\n"} << QByteArray("show\t\t");
        QTest::newRow("split character") << QByteArrayList{"lookup\n\xD9", "\xBE\n", "t\n"}
                                         << QByteArray("lookup\t\xD9\xBE\tt");
    }

    void aRequestInPiecesIsTakenWhole()
    {
        QFETCH(QByteArrayList, pieces);
        QFETCH(QByteArray, request);
        const QString name = folder_.filePath(QStringLiteral("pieces"));
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));
        QSignalSpy received(&running, &SingleInstance::requestReceived);

        RawClient client(name);
        QVERIFY(client.connected());
        for (const QByteArray& piece : pieces) {
            QVERIFY(client.send(piece));
            QTest::qWait(50);
        }
        QByteArray answer;
        QVERIFY(client.closedByPeer(5000, &answer));
        QCOMPARE(answer, QByteArray("ok\n"));
        QCOMPARE(received.count(), 1);
        QCOMPARE(describeRequest(received.at(0).at(0).value<InstanceRequest>()), request);
    }

    // Clients that leave at once, even before the answer they asked for
    // (which must not end the running copy with SIGPIPE), leave it serving.
    void clientsThatLeaveAtOnceLeaveTheCopyServing_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("a request") << QByteArray("show\n\n\n");
    }

    void clientsThatLeaveAtOnceLeaveTheCopyServing()
    {
        QFETCH(QByteArray, sent);
        const QString name = folder_.filePath(QStringLiteral("leaving"));
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));
        QSignalSpy received(&running, &SingleInstance::requestReceived);
        // Fewer than the copy takes at once, so that none is turned away.
        constexpr int clients = 10;
        for (int i = 0; i < clients; ++i) {
            RawClient client(name);
            QVERIFY(client.connected());
            QVERIFY(client.send(sent));
        }
        const int requests = sent.isEmpty() ? 0 : clients;
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), requests, 5000);

        // The copy still serves, and the clients that sent nothing asked for nothing.
        QProcess* second = startAnotherCopy(name, "startup", this);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), requests + 1, 5000);
        QCOMPARE(received.last().at(0).value<InstanceRequest>().verb, InstanceVerb::Startup);
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    // A socket's name has room for about a hundred bytes; a longer path is
    // reported, and the program runs on its own rather than at a cut name.
    void aPathTooLongForASocketIsReported()
    {
        const QString deep = folder_.filePath(QString(120, QLatin1Char('d')));
        QVERIFY(QDir().mkpath(deep));
        const QString name = deep + QStringLiteral("/varkelo");
        QProcess* copy = startAnotherCopy(name, "show", this, {QStringLiteral("0")});
        QCOMPARE(outcomeOf(copy), QByteArray("running"));
        const QByteArray errors = copy->readAllStandardError();
        QVERIFY2(errors.contains("cannot listen on " + QFile::encodeName(name) + " (the path is "), errors.constData());
        QVERIFY2(errors.contains("running on its own"), errors.constData());
        const QByteArray cutShort = QFile::encodeName(name).left(sizeof(sockaddr_un::sun_path) - 1);
        QVERIFY(!QFileInfo::exists(QFile::decodeName(cutShort)));
    }

    // A flood of idle connections to a copy with few descriptors must not
    // hide it: the next start still reaches it, and its socket stays.
    void idleConnectionsNeitherHideNorReplaceTheRunningCopy()
    {
        const QString name = folder_.filePath(QStringLiteral("flooded"));
        QProcess* running = startAnotherCopy(name, "show", this, {QStringLiteral("15"), QStringLiteral("48")});
        QVERIFY(running->waitForReadyRead(10000));
        QCOMPARE(running->readAllStandardOutput().trimmed(), QByteArray("running"));
        const QList<int> flood = holdIdleConnections(name, 200);

        QProcess* second = startAnotherCopy(name, "show", this, {QStringLiteral("0")});
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += running->readAllStandardError()).contains("received show"), 5000);
        QVERIFY(QFileInfo(name).exists());
        for (int fd : flood)
            ::close(fd);
        running->kill();
        running->waitForFinished(5000);
    }

    void onlyProvablyStaleSocketsAreCleanedUp()
    {
        const QString stale = folder_.filePath(QStringLiteral("varkelo-0123456789abcdef"));
        const QString live = folder_.filePath(QStringLiteral("varkelo-fedcba9876543210"));
        const QString foreign = folder_.filePath(QStringLiteral("other-program"));
        leaveStaleSocket(stale);
        leaveStaleSocket(foreign);
        SingleInstance liveCopy(live);
        QVERIFY(liveCopy.Claim(kShow));

        SingleInstance running(folder_.filePath(QStringLiteral("varkelo-00000000000000aa")));
        QVERIFY(running.Claim(kShow));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(foreign));
        QSignalSpy received(&liveCopy, &SingleInstance::requestReceived);
        QProcess* second = startAnotherCopy(live, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    // The socket's folder keeps other users out, but not the superuser, nor
    // anyone when a shared name is given: a copy of another user is never
    // obeyed, and never taken for this user's running copy.
    void aCopyOfAnotherUserIsNotObeyed_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("show") << QByteArray("show\n\n\n");
        QTest::newRow("lookup") << QByteArray("lookup\nwell\n\n");
        QTest::newRow("lookup-selection") << QByteArray("lookup-selection\n\n\n");
    }

    void aCopyOfAnotherUserIsNotObeyed()
    {
        QFETCH(QByteArray, request);
        if (!mayRunAsNobody())
            QSKIP("needs the superuser, to run a copy as the user nobody");
        const QString name = folderForNobody(folder_.path()) + QStringLiteral("/varkelo-0000000000000000");
        QProcess* running = startAnotherCopyAsNobody({name, QStringLiteral("show"), QStringLiteral("10")}, this);
        QVERIFY(running->waitForReadyRead(10000));
        QCOMPARE(running->readAllStandardOutput().trimmed(), QByteArray("running"));

        RawClient stranger(name);
        QVERIFY(stranger.connected());
        // The copy may have closed the connection before it comes.
        stranger.send(request);
        QByteArray answer;
        QVERIFY(stranger.closedByPeer(5000, &answer));
        QVERIFY(answer.isEmpty());

        running->kill();
        QVERIFY(running->waitForFinished(5000));
        const QByteArray errors = running->readAllStandardError();
        QVERIFY2(!errors.contains("received"), errors.constData());
    }

    void aRequestIsNotHandedToAnotherUser()
    {
        if (!mayRunAsNobody())
            QSKIP("needs the superuser, to run a copy as the user nobody");
        const QString name = folderForNobody(folder_.path()) + QStringLiteral("/varkelo-0000000000000000");
        // Listens where a running copy would, open to all, and says yes to everything.
        const int impostor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address = addressOf(name);
        // Whatever another test's killed copy left at the name makes room.
        ::unlink(address.sun_path);
        QVERIFY(::bind(impostor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        QVERIFY(::chmod(address.sun_path, 0777) == 0);
        QVERIFY(::listen(impostor, 8) == 0);
        int asked = 0;
        QList<int> answered;
        QSocketNotifier incoming(impostor, QSocketNotifier::Read);
        connect(&incoming, &QSocketNotifier::activated, this, [impostor, &asked, &answered] {
            for (int fd; (fd = ::accept(impostor, nullptr, nullptr)) >= 0;) {
                ++asked;
                ::send(fd, "ok\n", 3, MSG_NOSIGNAL);
                answered.append(fd);
            }
        });

        QProcess* copy = startAnotherCopyAsNobody({name, QStringLiteral("show"), QStringLiteral("0")}, this);
        QCOMPARE(outcomeOf(copy), QByteArray("running"));
        QVERIFY(copy->readAllStandardError().contains("is served by another user"));
        QVERIFY(asked > 0);
        for (int fd : answered)
            ::close(fd);
        ::close(impostor);
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"

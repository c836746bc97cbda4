// The client end of the running copy's socket, and the question each end
// asks of the other: whether it runs as this user.
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/instance/LocalConnection.h"
#include "platform/instance/LocalServer.h"
#include "InstanceTestSupport.h"

using namespace varkelo;

Q_DECLARE_METATYPE(LocalConnection::Outcome)

namespace {

// A process of the user nobody that either listens at `path` (taking one
// connection) or connects to it, and then waits for the other end to close.
pid_t forkAsNobody(const QString& path, bool listens)
{
    const sockaddr_un address = addressOf(path);
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (!becomeNobody())
        ::_exit(3);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    int peer = fd;
    if (listens) {
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
            ::_exit(4);
        peer = ::accept(fd, nullptr, nullptr);
    } else {
        for (int tries = 0; ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0; ++tries) {
            if (tries == 100)
                ::_exit(5);
            ::usleep(50000);
        }
    }
    char byte = 0;
    while (::read(peer, &byte, 1) > 0) {
    }
    ::_exit(0);
}

}  // namespace

class LocalConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.isValid()); }

    // Only a refused connection, or no socket at all, says that no server
    // is there; a full queue says that one is, but busy.
    void whatAConnectionFinds_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<LocalConnection::Outcome>("outcome");
        QTest::newRow("nothing") << "nothing" << LocalConnection::Outcome::NoServer;
        QTest::newRow("a socket left behind") << "stale" << LocalConnection::Outcome::NoServer;
        QTest::newRow("a server") << "live" << LocalConnection::Outcome::Connected;
        QTest::newRow("a server with a full queue") << "busy" << LocalConnection::Outcome::NotNow;
    }

    void whatAConnectionFinds()
    {
        QFETCH(QString, found);
        QFETCH(LocalConnection::Outcome, outcome);
        const QString name = folder_.filePath(found);
        LocalServer server;
        QList<int> fds;
        if (found == QLatin1String("stale")) {
            leaveStaleSocket(name);
        } else if (found == QLatin1String("live")) {
            QVERIFY(server.listen(name));
        } else if (found == QLatin1String("busy")) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            fds.append(fd);
            const sockaddr_un address = addressOf(name);
            QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
            QVERIFY(::listen(fd, 0) == 0);
            for (bool full = false; !full && fds.size() < 64;) {
                const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                fds.append(client);
                full = ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                       errno == EAGAIN;
            }
        }
        // A connection that waited for ever would end at the test's time limit.
        LocalConnection connection;
        QCOMPARE(connection.connectToServer(name, 300), outcome);
        QCOMPARE(connection.peerIsThisUser(), outcome == LocalConnection::Outcome::Connected);
        for (int fd : fds)
            ::close(fd);
    }

    void bothEndsOfAConnectionOfOneUserKnowIt()
    {
        const QString name = folder_.filePath(QStringLiteral("ours"));
        LocalServer server;
        QVERIFY(server.listen(name));
        QSignalSpy taken(&server, &LocalServer::newConnection);
        LocalConnection client;
        QCOMPARE(client.connectToServer(name, 1000), LocalConnection::Outcome::Connected);
        QVERIFY(taken.wait(5000));
        LocalConnection* accepted = server.nextPendingConnection();
        QVERIFY(accepted);
        QVERIFY(client.peerIsThisUser());
        QVERIFY(accepted->peerIsThisUser());
        accepted->abort();
        QVERIFY(!accepted->peerIsThisUser());
    }

    // The superuser reaches another user's socket, and another user
    // reaches one that is open to all: neither end takes the other for itself.
    void aPeerOfAnotherUserIsKnownForOne_data()
    {
        QTest::addColumn<bool>("peerListens");
        QTest::newRow("another user's server") << true;
        QTest::newRow("another user's client") << false;
    }

    void aPeerOfAnotherUserIsKnownForOne()
    {
        QFETCH(bool, peerListens);
        if (!mayRunAsNobody())
            QSKIP("needs the superuser, to run a process as the user nobody");
        const QString name =
            folderForNobody(folder_.path()) + (peerListens ? QStringLiteral("/server") : QStringLiteral("/client"));
        LocalServer server;
        if (!peerListens) {
            QVERIFY(server.listen(name));
            QVERIFY(::chmod(QFile::encodeName(name).constData(), 0777) == 0);
        }
        QSignalSpy taken(&server, &LocalServer::newConnection);
        const pid_t peer = forkAsNobody(name, peerListens);
        QVERIFY(peer > 0);
        bool peerIsUs = true;
        if (peerListens) {
            // Refused until the peer listens; the first connection is the one it takes.
            LocalConnection client;
            QVERIFY(QTest::qWaitFor(
                [&] { return client.connectToServer(name, 1000) == LocalConnection::Outcome::Connected; }, 5000));
            peerIsUs = client.peerIsThisUser();
        } else {
            QVERIFY(taken.wait(5000));
            LocalConnection* accepted = server.nextPendingConnection();
            QVERIFY(accepted);
            peerIsUs = accepted->peerIsThisUser();
            accepted->abort();
        }
        int status = 0;
        QCOMPARE(::waitpid(peer, &status, 0), peer);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(!peerIsUs);
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(LocalConnectionTest)
#include "LocalConnectionTest.moc"

// The server end of the running copy's socket: what it leaves at its name,
// who may open it, what it hands down, and which sockets found at its name
// it may clear away.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/instance/LocalConnection.h"
#include "platform/instance/LocalServer.h"
#include "InstanceTestSupport.h"

using namespace varkelo;

Q_DECLARE_METATYPE(LocalServer::Holder)

namespace {

// A server whose queue of connections not yet taken is full: live, but
// busy, as a copy under a flood of connections is.
int listenBusy(const QString& path, QList<int>& clients)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 0) != 0)
        return -1;
    for (int i = 0; i < 64; ++i) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        clients.append(client);
        if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EAGAIN)
            return fd;
    }
    return -1;
}

}  // namespace

class LocalServerTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.isValid()); }

    // Only a socket that refuses a connection is proven left behind; a
    // server that is there, however busy, and anything not a socket of
    // this user stay where they are.
    void onlyAProvablyStaleSocketIsCleared_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<LocalServer::Holder>("holder");
        QTest::addColumn<bool>("kept");
        QTest::newRow("nothing") << "nothing" << LocalServer::Holder::Nobody << false;
        QTest::newRow("left by a killed server") << "stale" << LocalServer::Holder::Nobody << false;
        QTest::newRow("a live server") << "live" << LocalServer::Holder::Server << true;
        QTest::newRow("a server with a full queue") << "busy" << LocalServer::Holder::Server << true;
        QTest::newRow("a plain file") << "file" << LocalServer::Holder::Unknown << true;
        QTest::newRow("a link to a stale socket") << "link" << LocalServer::Holder::Unknown << true;
    }

    void onlyAProvablyStaleSocketIsCleared()
    {
        QFETCH(QString, found);
        QFETCH(LocalServer::Holder, holder);
        QFETCH(bool, kept);
        const QString name = folder_.filePath(found);
        LocalServer live;
        QList<int> fds;
        if (found == QLatin1String("stale")) {
            leaveStaleSocket(name);
        } else if (found == QLatin1String("live")) {
            QVERIFY(live.listen(name));
        } else if (found == QLatin1String("busy")) {
            const int busy = listenBusy(name, fds);
            QVERIFY(busy >= 0);
            fds.append(busy);
        } else if (found == QLatin1String("file")) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (found == QLatin1String("link")) {
            leaveStaleSocket(folder_.filePath(QStringLiteral("link-target")));
            QVERIFY(QFile::link(folder_.filePath(QStringLiteral("link-target")), name));
        }
        QCOMPARE(LocalServer::clearStale(name), holder);
        QCOMPARE(QFileInfo(name).exists() || QFileInfo(name).isSymLink(), kept);
        if (found == QLatin1String("link"))
            QVERIFY(QFileInfo::exists(folder_.filePath(QStringLiteral("link-target"))));
        for (int fd : fds)
            ::close(fd);
        if (!kept)
            QVERIFY(LocalServer().listen(name));
    }

    // A server whose socket file was taken away (by a cleaner of the
    // folder, say) and then made anew by another leaves that one in place.
    void aServerThatEndsRemovesOnlyItsOwnSocket()
    {
        const QString name = folder_.filePath(QStringLiteral("replaced"));
        auto first = std::make_unique<LocalServer>();
        QVERIFY(first->listen(name));
        QVERIFY(QFile::remove(name));
        LocalServer second;
        QVERIFY(second.listen(name));
        first.reset();
        QVERIFY(QFileInfo::exists(name));

        QSignalSpy taken(&second, &LocalServer::newConnection);
        LocalConnection client;
        QCOMPARE(client.connectToServer(name, 1000), LocalConnection::Outcome::Connected);
        QVERIFY(taken.wait(5000));
    }

    void aServerThatEndsRemovesItsSocket()
    {
        const QString name = folder_.filePath(QStringLiteral("ended"));
        {
            LocalServer server;
            QVERIFY(server.listen(name));
            QVERIFY(QFileInfo::exists(name));
        }
        QVERIFY(!QFileInfo::exists(name));
    }

    // Whatever the umask, no one else may connect, from the moment the socket file appears.
    void theSocketFileIsTheUsersAlone()
    {
        const QString name = folder_.filePath(QStringLiteral("private"));
        const mode_t saved = ::umask(0);
        LocalServer server;
        const bool listening = server.listen(name);
        ::umask(saved);
        QVERIFY(listening);
        QCOMPARE(modeOf(name) & 077, 0);
    }

    // A program the running copy starts must not hold its sockets: one that
    // outlived the copy would keep a dead copy's socket looking live.
    void programsStartedByTheServerHoldNoneOfItsSockets()
    {
        const QSet<QByteArray> before = socketsOf(0);
        const QString name = folder_.filePath(QStringLiteral("inherited"));
        LocalServer server;
        QVERIFY(server.listen(name));
        QSignalSpy taken(&server, &LocalServer::newConnection);
        LocalConnection client;
        QCOMPARE(client.connectToServer(name, 1000), LocalConnection::Outcome::Connected);
        QVERIFY(taken.wait(5000));
        QVERIFY(server.nextPendingConnection());
        const QSet<QByteArray> ours = socketsOf(0) - before;
        QCOMPARE(ours.size(), 3);

        QProcess child;
        child.start(QStringLiteral("sleep"), {QStringLiteral("10")});
        QVERIFY(child.waitForStarted(5000));
        QTest::qWait(100);
        const QSet<QByteArray> inherited = socketsOf(child.processId()) & ours;
        child.kill();
        child.waitForFinished(5000);
        QVERIFY(inherited.isEmpty());
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(LocalServerTest)
#include "LocalServerTest.moc"

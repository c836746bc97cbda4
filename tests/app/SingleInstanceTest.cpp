#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/shell/SingleInstance.h"

using namespace varkelo;

namespace {

// This binary doubles as another copy of the program:
//   SingleInstanceTest --claim NAME REQUEST
// prints "handed" when a running copy took REQUEST, or "running" and then
// serves as the running copy for a few seconds.
int claimAsAnotherCopy(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    if (!instance.Claim(argv[3])) {
        std::puts("handed");
        return 0;
    }
    std::puts("running");
    std::fflush(stdout);
    QTimer::singleShot(3000, &application, &QCoreApplication::quit);
    return application.exec();
}

QProcess* startAnotherCopy(const QString& name, const QByteArray& request, QObject* parent)
{
    auto* process = new QProcess(parent);
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--claim"), name, QString::fromLatin1(request)});
    return process;
}

QByteArray outcomeOf(QProcess* process)
{
    process->waitForFinished(10000);
    return process->readAllStandardOutput().trimmed();
}

// What a copy that crashed leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
    QVERIFY(QFileInfo(path).exists());
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.isValid()); }

    void aSecondStartHandsItsRequestToTheRunningCopy_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("show") << QByteArray("show");
        QTest::newRow("startup") << QByteArray("startup");
    }

    void aSecondStartHandsItsRequestToTheRunningCopy()
    {
        QFETCH(QByteArray, request);
        const QString name = folder_.filePath(QString::fromLatin1(request));
        SingleInstance running(name);
        QVERIFY(running.Claim("show"));
        QSignalSpy received(&running, &SingleInstance::RequestReceived);

        QProcess* second = startAnotherCopy(name, request, this);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.takeFirst().at(0).toByteArray(), request);
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
        QCOMPARE(second->exitCode(), 0);
    }

    void aStaleSocketIsReplaced()
    {
        const QString name = folder_.filePath(QStringLiteral("stale"));
        leaveStaleSocket(name);
        SingleInstance running(name);
        QVERIFY(running.Claim("show"));

        // Really serving now: the next start finds this copy.
        QSignalSpy received(&running, &SingleInstance::RequestReceived);
        QProcess* second = startAnotherCopy(name, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    void aCleanExitFreesTheName()
    {
        const QString name = folder_.filePath(QStringLiteral("clean"));
        {
            SingleInstance first(name);
            QVERIFY(first.Claim("show"));
        }
        SingleInstance next(name);
        QVERIFY(next.Claim("show"));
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
        QVERIFY(running.Claim("show"));
        QSignalSpy received(&running, &SingleInstance::RequestReceived);

        QLocalSocket stranger;
        stranger.connectToServer(name);
        QVERIFY(stranger.waitForConnected(2000));
        stranger.write(QByteArray(1000, 'x'));
        QVERIFY(stranger.waitForBytesWritten(2000));
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, 5000);
        QCOMPARE(received.count(), 0);

        QProcess* second = startAnotherCopy(name, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    void theNameIsPrivateToUserAndSession()
    {
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedDisplay = qgetenv("DISPLAY");
        const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");

        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_.path()));
        qputenv("DISPLAY", ":5");
        const QString onFive = SingleInstance::DefaultServerName();
        qputenv("DISPLAY", ":6");
        const QString onSix = SingleInstance::DefaultServerName();
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        const QString onWayland = SingleInstance::DefaultServerName();
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_RUNTIME_DIR");
        const QString withoutRuntime = SingleInstance::DefaultServerName();

        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("DISPLAY", savedDisplay);
        if (!savedWayland.isEmpty())
            qputenv("WAYLAND_DISPLAY", savedWayland);

        QVERIFY(onFive.startsWith(folder_.path() + QLatin1Char('/')));
        QVERIFY(onFive != onSix);
        QVERIFY(onWayland != onSix);
        QVERIFY(withoutRuntime.startsWith(QDir::tempPath()));
        QVERIFY(withoutRuntime.contains(QStringLiteral("-%1-").arg(::getuid())));
    }

private:
    QTemporaryDir folder_;
};

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--claim") == 0)
        return claimAsAnotherCopy(argc, argv);
    QCoreApplication application(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"

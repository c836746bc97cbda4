#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/shell/SingleInstance.h"

using namespace varkelo;

namespace {

// This binary doubles as another copy of the program:
//   SingleInstanceTest [--as-nobody] --claim NAME REQUEST [SECONDS [DESCRIPTORS]]
// prints "handed" when a running copy took REQUEST, or "running" and then
// serves as the running copy for SECONDS (3 unless given), naming each
// request it takes on standard error, with at most DESCRIPTORS open files.
// NAME "-" stands for the default name. Started by the superuser,
// --as-nobody makes it a copy of the user "nobody".
int claimAsAnotherCopy(int argc, char** argv)
{
    if (argc > 5) {
        const rlimit limit{std::strtoul(argv[5], nullptr, 10), std::strtoul(argv[5], nullptr, 10)};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    QCoreApplication application(argc, argv);
    const QString name = QString::fromLocal8Bit(argv[2]);
    SingleInstance instance(name == QLatin1String("-") ? SingleInstance::DefaultServerName() : name);
    if (!instance.Claim(argv[3])) {
        std::puts("handed");
        return 0;
    }
    std::puts("running");
    std::fflush(stdout);
    QObject::connect(&instance, &SingleInstance::RequestReceived, [](const QByteArray& request) {
        std::fprintf(stderr, "received %s\n", request.constData());
    });
    QTimer::singleShot(argc > 4 ? std::atoi(argv[4]) * 1000 : 3000, &application, &QCoreApplication::quit);
    return application.exec();
}

QProcess* startAnotherCopy(const QString& name, const QByteArray& request, QObject* parent,
                           const QStringList& more = {})
{
    auto* process = new QProcess(parent);
    process->start(QCoreApplication::applicationFilePath(),
                   QStringList{QStringLiteral("--claim"), name, QString::fromLatin1(request)} + more);
    return process;
}

// Waits for the process to end while this process's own copy, if any, keeps answering.
QByteArray outcomeOf(QProcess* process)
{
    if (!QTest::qWaitFor([process] { return process->state() == QProcess::NotRunning; }, 15000))
        process->kill();
    return process->readAllStandardOutput().trimmed();
}

sockaddr_un addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
    return address;
}

// What a copy that crashed leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
    QVERIFY(QFileInfo(path).exists());
}

// Sets environment variables for one scope (an empty value unsets) and
// puts back what was there before.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> values)
    {
        for (const auto& [name, value] : values) {
            saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const Saved& saved : saved_) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved_;
};

QString defaultNameOn(const QByteArray& display, const QByteArray& waylandDisplay = {})
{
    ScopedEnvironment environment({{"DISPLAY", display}, {"WAYLAND_DISPLAY", waylandDisplay}});
    return SingleInstance::DefaultServerName();
}

const passwd* nobody()
{
    return ::getpwnam("nobody");
}

bool becomeNobody()
{
    const passwd* user = nobody();
    return user && ::setgroups(0, nullptr) == 0 && ::setgid(user->pw_gid) == 0 && ::setuid(user->pw_uid) == 0;
}

int modeOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 0777;
}

// Idle connections as a careless or hostile client would hold them open.
QList<int> holdIdleConnections(const QString& path, int count)
{
    QList<int> held;
    const sockaddr_un address = addressOf(path);
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        held.append(fd);
    }
    return held;
}

// A client that speaks to the socket itself, as a careless or hostile
// program would. Its calls serve this process's event loop while they
// wait, for the running copy may be this process.
class RawClient {
public:
    explicit RawClient(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = addressOf(path);
        connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(const QByteArray& bytes)
    {
        return ::send(fd_, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Whether the other end closed within `milliseconds`; what it sent
    // before that goes to `received`.
    bool closedByPeer(int milliseconds, QByteArray* received = nullptr)
    {
        QByteArray all;
        const bool closed = QTest::qWaitFor(
            [&] {
                char chunk[512];
                const ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
                if (got > 0)
                    all.append(chunk, got);
                return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
            },
            milliseconds);
        if (received)
            *received = all;
        return closed;
    }

private:
    int fd_;
    bool connected_ = false;
};

// The sockets that a process holds, by the kernel's names ("socket:[1234]").
QSet<QByteArray> socketsOf(qint64 process)
{
    const QString folder = process == 0 ? QStringLiteral("/proc/self/fd") : QStringLiteral("/proc/%1/fd").arg(process);
    QSet<QByteArray> sockets;
    for (const QString& entry : QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[128] = {};
        const ssize_t size = ::readlink(QFile::encodeName(folder + QLatin1Char('/') + entry).constData(), target,
                                        sizeof target - 1);
        if (size > 0 && QByteArray(target, size).startsWith("socket:"))
            sockets.insert(QByteArray(target, size));
    }
    return sockets;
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

    // A copy whose socket file was taken away (by a cleaner of the folder,
    // say) and then made anew by a later copy leaves that one in place.
    void aCopyThatEndsRemovesOnlyItsOwnSocket()
    {
        const QString name = folder_.filePath(QStringLiteral("replaced"));
        auto first = std::make_unique<SingleInstance>(name);
        QVERIFY(first->Claim("show"));
        QVERIFY(QFile::remove(name));
        SingleInstance second(name);
        QVERIFY(second.Claim("show"));
        first.reset();
        QVERIFY(QFileInfo::exists(name));

        QSignalSpy received(&second, &SingleInstance::RequestReceived);
        QProcess* third = startAnotherCopy(name, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(third), QByteArray("handed"));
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

        RawClient stranger(name);
        QVERIFY(stranger.connected());
        QVERIFY(stranger.send(QByteArray(1000, 'x')));
        QVERIFY(stranger.closedByPeer(5000));
        QCOMPARE(received.count(), 0);

        QProcess* second = startAnotherCopy(name, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    void theNameIsPrivateToUserAndSession()
    {
        ScopedEnvironment environment({{"XDG_RUNTIME_DIR", QFile::encodeName(folder_.path())}});
        const QString onFive = defaultNameOn(":5");
        QVERIFY(onFive.startsWith(folder_.path() + QLatin1Char('/')));
        QVERIFY(onFive != defaultNameOn(":6"));
        ScopedEnvironment wayland({{"WAYLAND_DISPLAY", "wayland-0"}});
        QVERIFY(SingleInstance::DefaultServerName() != onFive);
    }

    // A compositor's socket is named relative to the runtime folder or by its full path.
    void oneWaylandDisplayHasOneName_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("sameAs");
        QTest::addColumn<bool>("same");
        QTest::newRow("full path") << "RUNTIME/wayland-0" << "wayland-0" << true;
        QTest::newRow("doubled separator") << "RUNTIME//wayland-0" << "wayland-0" << true;
        QTest::newRow("dot segment") << "./wayland-0" << "wayland-0" << true;
        QTest::newRow("other compositor") << "wayland-1" << "wayland-0" << false;
        QTest::newRow("other folder") << "/elsewhere/wayland-0" << "wayland-0" << false;
    }

    void oneWaylandDisplayHasOneName()
    {
        QFETCH(QString, display);
        QFETCH(QString, sameAs);
        QFETCH(bool, same);
        ScopedEnvironment environment({{"XDG_RUNTIME_DIR", QFile::encodeName(folder_.path())}});
        const auto nameOn = [this](QString wayland) {
            return defaultNameOn(":0", QFile::encodeName(wayland.replace(QStringLiteral("RUNTIME"), folder_.path())));
        };
        QCOMPARE(nameOn(display) == nameOn(sameAs), same);
    }

    void oneDisplayHasOneName_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("sameAs");
        QTest::addColumn<bool>("same");
        QTest::newRow("screen 0") << QByteArray(":0.0") << QByteArray(":0") << true;
        QTest::newRow("screen 1") << QByteArray(":0.1") << QByteArray(":0") << true;
        QTest::newRow("local transport named") << QByteArray("unix:0") << QByteArray(":0") << true;
        QTest::newRow("leading zero") << QByteArray(":00.0") << QByteArray(":0") << true;
        QTest::newRow("other display") << QByteArray(":1.0") << QByteArray(":0") << false;
        QTest::newRow("remote host") << QByteArray("other:0") << QByteArray(":0") << false;
        QTest::newRow("forwarded display") << QByteArray("localhost:10.0") << QByteArray("localhost:10") << true;
    }

    void oneDisplayHasOneName()
    {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, sameAs);
        QFETCH(bool, same);
        ScopedEnvironment environment({{"XDG_RUNTIME_DIR", QFile::encodeName(folder_.path())}});
        QCOMPARE(defaultNameOn(display) == defaultNameOn(sameAs), same);
    }

    // Without a private runtime folder the socket goes to a folder of its
    // own in the user's cache folder, made private, never to /tmp.
    void withoutAPrivateRuntimeFolderTheCacheFolderServes_data()
    {
        QTest::addColumn<QByteArray>("runtime");
        QTest::newRow("unset") << QByteArray();
        QTest::newRow("open to others") << QByteArray("shared");
        QTest::newRow("missing") << QByteArray("missing");
    }

    void withoutAPrivateRuntimeFolderTheCacheFolderServes()
    {
        QFETCH(QByteArray, runtime);
        QDir(folder_.path()).mkdir(QStringLiteral("shared"));
        QFile::setPermissions(folder_.filePath(QStringLiteral("shared")), QFile::ReadOwner | QFile::WriteOwner |
                                                                                 QFile::ExeOwner | QFile::ReadOther |
                                                                                 QFile::ExeOther | QFile::WriteOther);
        const QByteArray runtimePath = runtime.isEmpty() ? runtime : QFile::encodeName(folder_.filePath(runtime));
        const QString cache = folder_.filePath(QStringLiteral("cache"));
        ScopedEnvironment environment({{"XDG_RUNTIME_DIR", runtimePath}, {"XDG_CACHE_HOME", QFile::encodeName(cache)}});
        const QString name = SingleInstance::DefaultServerName();
        QCOMPARE(QFileInfo(name).absolutePath(), cache + QStringLiteral("/varkelo"));
        QCOMPARE(modeOf(cache + QStringLiteral("/varkelo")), 0700);
        SingleInstance running(name);
        QVERIFY(running.Claim("show"));
        QProcess* second = startAnotherCopy(name, "show", this);
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    // A folder that others could enter or that is not what it seems is
    // refused: the program starts on its own and says why.
    void anUnsafeFolderIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("open to others") << "open" << "open to others (mode 755, must be 700)";
        QTest::newRow("group may enter") << "group" << "open to others (mode 710, must be 700)";
        QTest::newRow("link to a private folder") << "link" << "a symbolic link, not a folder";
        QTest::newRow("a file") << "file" << "not a folder";
    }

    void anUnsafeFolderIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString cache = folder_.filePath(QStringLiteral("cache-") + kind);
        const QString ours = cache + QStringLiteral("/varkelo");
        QVERIFY(QDir().mkpath(cache));
        if (kind == QLatin1String("open") || kind == QLatin1String("group")) {
            QVERIFY(::mkdir(QFile::encodeName(ours).constData(), 0700) == 0);
            ::chmod(QFile::encodeName(ours).constData(), kind == QLatin1String("open") ? 0755 : 0710);
        } else if (kind == QLatin1String("link")) {
            QVERIFY(::mkdir(QFile::encodeName(cache + QStringLiteral("/elsewhere")).constData(), 0700) == 0);
            QVERIFY(QFile::link(cache + QStringLiteral("/elsewhere"), ours));
        } else {
            QFile file(ours);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        copy.setProcessEnvironment(environment);
        copy.start(QCoreApplication::applicationFilePath(), {"--claim", "-", "show", "0"});
        QVERIFY(copy.waitForFinished(10000));
        QCOMPARE(copy.readAllStandardOutput().trimmed(), QByteArray("running"));
        const QString errors = QString::fromLocal8Bit(copy.readAllStandardError());
        QVERIFY2(errors.contains(ours + QStringLiteral(": ") + reason), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("starting without looking for a running copy")), qPrintable(errors));
        QVERIFY(QDir(cache + QStringLiteral("/elsewhere")).isEmpty());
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
        QVERIFY(running.Claim("show"));
        RawClient silent(name);
        QVERIFY(silent.connected());
        QVERIFY(silent.closedByPeer(5000));
    }

    // A request may come in pieces; the running copy answers once the line is whole.
    void aRequestInPiecesIsTakenWhole_data()
    {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::newRow("split word") << QByteArrayList{"sh", "ow\n"};
        QTest::newRow("line end alone") << QByteArrayList{"show", "\n"};
        QTest::newRow("byte by byte") << QByteArrayList{"s", "h", "o", "w", "\n"};
    }

    void aRequestInPiecesIsTakenWhole()
    {
        QFETCH(QByteArrayList, pieces);
        const QString name = folder_.filePath(QStringLiteral("pieces"));
        SingleInstance running(name);
        QVERIFY(running.Claim("show"));
        QSignalSpy received(&running, &SingleInstance::RequestReceived);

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
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("show"));
    }

    // Clients that leave at once, even before the answer they asked for
    // (which must not end the running copy with SIGPIPE), leave it serving.
    void clientsThatLeaveAtOnceLeaveTheCopyServing_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("a request") << QByteArray("show\n");
    }

    void clientsThatLeaveAtOnceLeaveTheCopyServing()
    {
        QFETCH(QByteArray, sent);
        const QString name = folder_.filePath(QStringLiteral("leaving"));
        SingleInstance running(name);
        QVERIFY(running.Claim("show"));
        QSignalSpy received(&running, &SingleInstance::RequestReceived);
        // Fewer than the copy takes at once, so that none is turned away.
        constexpr int clients = 10;
        for (int i = 0; i < clients; ++i) {
            RawClient client(name);
            QVERIFY(client.connected());
            QVERIFY(client.send(sent));
        }
        QTest::qWait(200);
        QCOMPARE(received.count(), sent.isEmpty() ? 0 : clients);

        QProcess* second = startAnotherCopy(name, "startup", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.last().at(0).toByteArray(), QByteArray("startup"));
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

    // Whatever the umask, no one else may connect, from the moment the socket file appears.
    void theSocketFileIsTheUsersAlone()
    {
        const QString name = folder_.filePath(QStringLiteral("private"));
        const mode_t saved = ::umask(0);
        SingleInstance running(name);
        const bool claimed = running.Claim("show");
        ::umask(saved);
        QVERIFY(claimed);
        QCOMPARE(modeOf(name) & 077, 0);
    }

    // A program the running copy starts must not hold its sockets: one that
    // outlived the copy would keep a dead copy's socket looking live.
    void programsStartedByTheCopyHoldNoneOfItsSockets()
    {
        const QSet<QByteArray> before = socketsOf(0);
        const QString name = folder_.filePath(QStringLiteral("inherited"));
        SingleInstance running(name);
        QVERIFY(running.Claim("show"));
        RawClient client(name);
        QVERIFY(client.connected());
        QTest::qWait(100);
        const QSet<QByteArray> ours = socketsOf(0) - before;
        QVERIFY(ours.size() >= 2);

        QProcess child;
        child.start(QStringLiteral("sleep"), {QStringLiteral("10")});
        QVERIFY(child.waitForStarted(5000));
        QTest::qWait(100);
        const QSet<QByteArray> inherited = socketsOf(child.processId()) & ours;
        child.kill();
        child.waitForFinished(5000);
        QVERIFY(inherited.isEmpty());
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
        QVERIFY(liveCopy.Claim("show"));

        SingleInstance running(folder_.filePath(QStringLiteral("varkelo-00000000000000aa")));
        QVERIFY(running.Claim("show"));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(foreign));
        QSignalSpy received(&liveCopy, &SingleInstance::RequestReceived);
        QProcess* second = startAnotherCopy(live, "show", this);
        QVERIFY(received.wait(5000));
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    // The socket's folder keeps other users out, but not the superuser, nor
    // anyone when a shared name is given: a copy of another user is never
    // obeyed, and never taken for this user's running copy.
    void aCopyOfAnotherUserIsNotObeyed()
    {
        if (!mayRunAsNobody())
            QSKIP("needs the superuser, to run a copy as the user nobody");
        const QString name = folderForNobody() + QStringLiteral("/varkelo-0000000000000000");
        QProcess* running = startAsNobody({QStringLiteral("--claim"), name, QStringLiteral("show"), QStringLiteral("10")});
        QVERIFY(running->waitForReadyRead(10000));
        QCOMPARE(running->readAllStandardOutput().trimmed(), QByteArray("running"));

        RawClient stranger(name);
        QVERIFY(stranger.connected());
        QVERIFY(stranger.send("show\n"));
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
        const QString name = folderForNobody() + QStringLiteral("/varkelo-0000000000000000");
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

        QProcess* copy = startAsNobody({QStringLiteral("--claim"), name, QStringLiteral("show"), QStringLiteral("0")});
        QCOMPARE(outcomeOf(copy), QByteArray("running"));
        QVERIFY(copy->readAllStandardError().contains("is served by another user"));
        QVERIFY(asked > 0);
        for (int fd : answered)
            ::close(fd);
        ::close(impostor);
    }

private:
    // A folder the user nobody can write in, for a copy running as nobody.
    static bool mayRunAsNobody() { return ::geteuid() == 0 && nobody(); }

    QString folderForNobody()
    {
        const QString shared = folder_.filePath(QStringLiteral("shared-with-nobody"));
        const QByteArray encoded = QFile::encodeName(shared);
        if (::chmod(QFile::encodeName(folder_.path()).constData(), 0711) != 0 ||
            (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) ||
            ::chown(encoded.constData(), nobody()->pw_uid, nobody()->pw_gid) != 0 ||
            ::chmod(encoded.constData(), 01777) != 0)
            qFatal("cannot prepare %s", encoded.constData());
        return shared;
    }

    QProcess* startAsNobody(const QStringList& arguments)
    {
        auto* process = new QProcess(this);
        process->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--as-nobody")} + arguments);
        return process;
    }

    QTemporaryDir folder_;
};

int main(int argc, char** argv)
{
    if (argc >= 5 && std::strcmp(argv[1], "--as-nobody") == 0) {
        if (!becomeNobody())
            return 3;
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--claim") == 0)
        return claimAsAnotherCopy(argc, argv);
    QCoreApplication application(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"

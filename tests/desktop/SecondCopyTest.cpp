// The built program started while a copy of it runs, on a real X server:
// the second process exits at once with status 0, and the running copy's
// window shows unless the second start was the log-in start "/startup".
// A running copy that a session's end, a terminal or Ctrl+C signals ends
// as Exit ends it, leaving nothing in the runtime folder.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdlib>

namespace {

constexpr int kSkipped = 77;
constexpr int kWaitMs = 10000;

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kWaitMs);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The X windows of a process; the main window is the one of its client size.
bool hasWindows(qint64 pid)
{
    return !output("xdotool", {"search", "--pid", QString::number(pid)}).trimmed().isEmpty();
}

bool mainWindowShows(qint64 pid)
{
    const QStringList ids =
        output("xdotool", {"search", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString info = output("xwininfo", {"-id", id});
        if (info.contains(QLatin1String("Width: 586")) && info.contains(QLatin1String("Height: 316")) &&
            info.contains(QLatin1String("IsViewable")))
            return true;
    }
    return false;
}

}  // namespace

class SecondCopyTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir runtime_;  // the user's runtime folder, private to this test
    QProcess first_;

    QProcessEnvironment environment(const QString& runtime = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_RUNTIME_DIR", runtime.isEmpty() ? runtime_.path() : runtime);
        return environment;
    }

    void startFirst(const QStringList& arguments, const QString& runtime = {})
    {
        first_.setProgram(QStringLiteral(VARKELO_PROGRAM));
        first_.setArguments(arguments);
        first_.setProcessEnvironment(environment(runtime));
        first_.start();
        QVERIFY(first_.waitForStarted(kWaitMs));
        // Its windows exist only after it has claimed the socket.
        QTRY_VERIFY_WITH_TIMEOUT(hasWindows(first_.processId()), kWaitMs);
    }

    // Runs another copy to its end; it must end by itself, at once and well.
    void runSecond(const QStringList& arguments)
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(QStringLiteral(VARKELO_PROGRAM), arguments);
        QVERIFY(second.waitForFinished(kWaitMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty() ||
            QStandardPaths::findExecutable("xwininfo").isEmpty())
            std::exit(kSkipped);
        QVERIFY(runtime_.isValid());
    }

    void cleanup()
    {
        first_.kill();
        first_.waitForFinished(kWaitMs);
    }

    void aSecondStartReachesTheRunningCopy_data()
    {
        QTest::addColumn<QStringList>("secondArguments");
        QTest::addColumn<bool>("shown");
        QTest::newRow("plain start shows the window") << QStringList() << true;
        QTest::newRow("log-in start leaves it hidden") << QStringList{"/startup"} << false;
        QTest::newRow("/startup with more is a plain start") << QStringList{"/startup", "x"} << true;
    }

    void aSecondStartReachesTheRunningCopy()
    {
        QFETCH(QStringList, secondArguments);
        QFETCH(bool, shown);
        startFirst({"/startup"});
        QVERIFY(!mainWindowShows(first_.processId()));

        runSecond(secondArguments);
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(mainWindowShows(first_.processId()), kWaitMs);
        } else {
            QTest::qWait(1000);
            QVERIFY(!mainWindowShows(first_.processId()));
        }
        QCOMPARE(first_.state(), QProcess::Running);
    }

    void aCopyThatCrashedDoesNotBlockTheNext()
    {
        startFirst({"/startup"});
        ::kill(static_cast<pid_t>(first_.processId()), SIGKILL);
        QVERIFY(first_.waitForFinished(kWaitMs));
        QVERIFY(!QDir(runtime_.path()).entryList({"varkelo-*"}, QDir::System).isEmpty());

        startFirst({"/startup"});
        runSecond({});
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowShows(first_.processId()), kWaitMs);
        QCOMPARE(first_.state(), QProcess::Running);
    }

    void aTerminationSignalEndsTheCopyAsExitDoes_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("SIGTERM, in the tray") << int(SIGTERM) << QStringList{"/startup"};
        QTest::newRow("SIGINT, in the tray") << int(SIGINT) << QStringList{"/startup"};
        QTest::newRow("SIGHUP, in the tray") << int(SIGHUP) << QStringList{"/startup"};
        QTest::newRow("SIGTERM, window shown") << int(SIGTERM) << QStringList();
    }

    void aTerminationSignalEndsTheCopyAsExitDoes()
    {
        QFETCH(int, signalNumber);
        QFETCH(QStringList, arguments);
        QTemporaryDir runtime;  // made with mode 700, as a runtime folder is
        QVERIFY(runtime.isValid());
        startFirst(arguments, runtime.path());
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(runtime.path()).entryList({"varkelo-*"}, QDir::System).isEmpty(), kWaitMs);

        ::kill(static_cast<pid_t>(first_.processId()), signalNumber);
        QVERIFY(first_.waitForFinished(kWaitMs));
        QCOMPARE(first_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first_.exitCode(), 0);
        const QStringList left =
            QDir(runtime.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1String(", "))));
    }
};

QTEST_GUILESS_MAIN(SecondCopyTest)
#include "SecondCopyTest.moc"

// The program's small front: a request reaches a running copy without Qt
// being loaded, and with no copy to take it the full program starts as if
// it had been started itself.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "core/InstanceRequest.h"
#include "platform/instance/InstanceName.h"
#include "platform/instance/SingleInstance.h"
#include "InstanceTestSupport.h"

using namespace varkelo;

namespace {

// A front of its own in `folder`/bin, so that what lies beside it is the test's.
QString placeFront(const QString& folder)
{
    const QString front = folder + QStringLiteral("/bin/varkelo");
    if (!QDir().mkpath(folder + QStringLiteral("/bin")) || !QFile::copy(QStringLiteral(VARKELO_FRONT), front))
        return {};
    return front;
}

QString windowProgramBeside(const QString& front)
{
    return QDir::cleanPath(QFileInfo(front).absolutePath() + QLatin1Char('/') + QStringLiteral(VARKELO_WINDOW_PROGRAM));
}

// A stand-in for the full program beside `front`; the file it will write.
QString placeRecorder(const QString& front)
{
    const QString window = windowProgramBeside(front);
    if (!QDir().mkpath(QFileInfo(window).absolutePath()) || !QFile::copy(QStringLiteral(VARKELO_ARGV_RECORDER), window))
        return {};
    return QDir::cleanPath(QFileInfo(front).absolutePath() + QStringLiteral("/../record"));
}

// The environment of the scene: a private runtime folder and one display.
QProcessEnvironment sessionEnvironment(const QString& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    for (const char* name : {"WAYLAND_DISPLAY", "XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

}  // namespace

class FrontTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        runtime_ = folder_->path() + QStringLiteral("/runtime");
        QVERIFY(QDir().mkpath(runtime_));
        QVERIFY(QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void aRunningCopyTakesTheRequestWithoutQtLoaded_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("look-up") << QStringList{QStringLiteral("--lookup"), QStringLiteral("house")}
                                 << QByteArray("lookup\thouse\tstart-7");
        QTest::newRow("selection") << QStringList{QStringLiteral("--lookup-selection")}
                                   << QByteArray("lookup-selection\t\tstart-7");
        QTest::newRow("plain start") << QStringList() << QByteArray("show\t\tstart-7");
        QTest::newRow("log-in start") << QStringList{QStringLiteral("/startup")} << QByteArray("startup\t\tstart-7");
    }

    void aRunningCopyTakesTheRequestWithoutQtLoaded()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, request);
        // The full program beside the front only records that it was started.
        const QString front = placeFront(folder_->path());
        QVERIFY(!front.isEmpty());
        const QString record = placeRecorder(front);
        QVERIFY(!record.isEmpty());
        QProcessEnvironment environment = sessionEnvironment(runtime_);
        environment.insert(QStringLiteral("FRONT_TEST_RECORD"), record);
        // The launcher's startup id travels with the request.
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("start-7"));
        // This process is the running copy, at the name the program computes.
        ScopedEnvironment scene(
            {{"XDG_RUNTIME_DIR", QFile::encodeName(runtime_)}, {"DISPLAY", ":97"}, {"WAYLAND_DISPLAY", {}}});
        SingleInstance runningCopy;
        QVERIFY(runningCopy.Claim(kShow));
        QSignalSpy received(&runningCopy, &SingleInstance::requestReceived);

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(front, arguments);
        QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 20000);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(describeRequest(received.first().first().value<InstanceRequest>()), request);
        // Handed off by the front itself: the full program, which loads Qt, never ran.
        QVERIFY(!QFile::exists(record));
        // Nor could the front load Qt by itself.
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral(VARKELO_FRONT)});
        QVERIFY(readelf.waitForFinished(20000));
        QCOMPARE(readelf.exitCode(), 0);
        QVERIFY(!readelf.readAllStandardOutput().contains("libQt"));
    }

    // No copy runs, or a crashed one left its socket: the full program
    // starts with the arguments, argv[0] and environment of the front.
    void withNoCopyTheFullProgramStartsAsTheFrontWasStarted_data()
    {
        QTest::addColumn<bool>("staleSocket");
        QTest::newRow("no copy") << false;
        QTest::newRow("a crashed copy's socket") << true;
    }

    void withNoCopyTheFullProgramStartsAsTheFrontWasStarted()
    {
        QFETCH(bool, staleSocket);
        const QString front = placeFront(folder_->path());
        QVERIFY(!front.isEmpty());
        const QString record = placeRecorder(front);
        QVERIFY(!record.isEmpty());
        if (staleSocket) {
            ScopedEnvironment scene(
                {{"XDG_RUNTIME_DIR", QFile::encodeName(runtime_)}, {"DISPLAY", ":97"}, {"WAYLAND_DISPLAY", {}}});
            leaveStaleSocket(InstanceName::ofThisSession(nullptr));
        }
        QProcessEnvironment environment = sessionEnvironment(runtime_);
        environment.insert(QStringLiteral("FRONT_TEST_RECORD"), record);
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("start-8"));
        const QStringList arguments{QStringLiteral("--lookup"), QStringLiteral("two  words\there")};

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(front, arguments);
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const qsizetype end = lines.indexOf(QStringLiteral("--"));
        QCOMPARE(lines.mid(0, end), QStringList{front} + arguments);
        QStringList given = environment.toStringList();
        QStringList seen = lines.mid(end + 1);
        std::sort(given.begin(), given.end());
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, given);
    }

    void aMissingFullProgramIsNamed()
    {
        const QString front = placeFront(folder_->path());
        QVERIFY(!front.isEmpty());
        QProcess process;
        process.setProcessEnvironment(sessionEnvironment(runtime_));
        process.start(front, {QStringLiteral("--lookup"), QStringLiteral("house")});
        QVERIFY(process.waitForFinished(20000));
        const QByteArray error = process.readAllStandardError();
        QCOMPARE(process.exitCode(), 127);
        QVERIFY2(error.contains(QFile::encodeName(windowProgramBeside(front)) + ": No such file"), error.constData());
    }

private:
    // Each test's own.
    std::unique_ptr<QTemporaryDir> folder_;
    QString runtime_;
};

QTEST_GUILESS_MAIN(FrontTest)
#include "FrontTest.moc"

// The name at which the copies of one user and session meet: one name per
// session however its display is written, and only ever in a folder that
// is the user's alone.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "platform/instance/InstanceName.h"
#include "platform/instance/SingleInstance.h"
#include "InstanceTestSupport.h"

using namespace varkelo;

namespace {

QString defaultNameOn(const QByteArray& display, const QByteArray& waylandDisplay = {})
{
    ScopedEnvironment environment({{"DISPLAY", display}, {"WAYLAND_DISPLAY", waylandDisplay}});
    return InstanceName::ofThisSession(nullptr);
}

}  // namespace

class InstanceNameTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.isValid()); }

    void theNameIsPrivateToUserAndSession()
    {
        ScopedEnvironment environment({{"XDG_RUNTIME_DIR", QFile::encodeName(folder_.path())}});
        const QString onFive = defaultNameOn(":5");
        QVERIFY(onFive.startsWith(folder_.path() + QLatin1Char('/')));
        QVERIFY(onFive != defaultNameOn(":6"));
        ScopedEnvironment wayland({{"WAYLAND_DISPLAY", "wayland-0"}});
        QVERIFY(InstanceName::ofThisSession(nullptr) != onFive);
    }

    // A compositor's socket is named relative to the runtime folder or by its full path.
    void oneWaylandDisplayHasOneName_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("sameAs");
        QTest::addColumn<bool>("same");
        QTest::newRow("full path") << "RUNTIME/wayland-0"
                                   << "wayland-0" << true;
        QTest::newRow("doubled separator") << "RUNTIME//wayland-0"
                                           << "wayland-0" << true;
        QTest::newRow("dot segment") << "./wayland-0"
                                     << "wayland-0" << true;
        QTest::newRow("other compositor") << "wayland-1"
                                          << "wayland-0" << false;
        QTest::newRow("other folder") << "/elsewhere/wayland-0"
                                      << "wayland-0" << false;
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
        const QString name = InstanceName::ofThisSession(nullptr);
        QCOMPARE(QFileInfo(name).absolutePath(), cache + QStringLiteral("/varkelo"));
        QCOMPARE(modeOf(cache + QStringLiteral("/varkelo")), 0700);
        SingleInstance running(name);
        QVERIFY(running.Claim(kShow));
        QProcess* second = startAnotherCopy(name, "show", this);
        QCOMPARE(outcomeOf(second), QByteArray("handed"));
    }

    // A folder that others could enter or that is not what it seems is
    // refused: the program starts on its own and says why.
    void anUnsafeFolderIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("open to others") << "open"
                                        << "open to others (mode 755, must be 700)";
        QTest::newRow("group may enter") << "group"
                                         << "open to others (mode 710, must be 700)";
        QTest::newRow("link to a private folder") << "link"
                                                  << "a symbolic link, not a folder";
        QTest::newRow("a file") << "file"
                                << "not a folder";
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
        copy.start(QStringLiteral(VARKELO_INSTANCE_COPY), {"-", "show", "0"});
        QVERIFY(copy.waitForFinished(10000));
        QCOMPARE(copy.readAllStandardOutput().trimmed(), QByteArray("running"));
        const QString errors = QString::fromLocal8Bit(copy.readAllStandardError());
        QVERIFY2(errors.contains(ours + QStringLiteral(": ") + reason), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("starting without looking for a running copy")), qPrintable(errors));
        QVERIFY(QDir(cache + QStringLiteral("/elsewhere")).isEmpty());
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(InstanceNameTest)
#include "InstanceNameTest.moc"

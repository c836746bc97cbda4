// The built program on a real X server with a notification area (trayer):
// its icon docks, its menu is opened with a right click and driven from the
// keyboard as a user would, and the process is watched from outside.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "RequiredTools.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kWaitMs = 10000;

struct XWindow {
    QString id;
    QRect geometry;
    bool viewable = false;
    bool docked = false;  // inside another window rather than on the desktop: the tray icon
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kWaitMs);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int number(const QString& text, const char* label)
{
    const QRegularExpression pattern(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)));
    return pattern.match(text).captured(1).toInt();
}

// Every window of the process, as the X server sees it.
QList<XWindow> windowsOf(qint64 pid)
{
    QList<XWindow> windows;
    const QStringList ids = run("xdotool", {"search", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString info = run("xwininfo", {"-id", id});
        const QString tree = run("xwininfo", {"-tree", "-id", id});
        if (info.isEmpty())
            continue;
        XWindow window;
        window.id = id;
        window.geometry = QRect(number(info, "Absolute upper-left X"), number(info, "Absolute upper-left Y"),
                                number(info, "Width"), number(info, "Height"));
        window.viewable = info.contains(QLatin1String("IsViewable"));
        const QString parent = tree.section(QLatin1String("Parent window id: "), 1).section('\n', 0, 0);
        window.docked = !parent.contains(QLatin1String("the root window"));
        windows << window;
    }
    return windows;
}

std::optional<XWindow> trayIconOf(qint64 pid)
{
    for (const XWindow& window : windowsOf(pid))
        if (window.docked && window.viewable)
            return window;
    return std::nullopt;
}

// The main window, recognised by its client size.
std::optional<XWindow> mainWindowOf(qint64 pid)
{
    for (const XWindow& window : windowsOf(pid))
        if (!window.docked && window.geometry.size() == QSize(586, 316))
            return window;
    return std::nullopt;
}

bool mainWindowShows(qint64 pid)
{
    const auto window = mainWindowOf(pid);
    return window && window->viewable;
}

// Any pop-up menu on screen: a viewable top-level window that is neither
// the tray icon nor the main window.
bool menuShows(qint64 pid)
{
    for (const XWindow& window : windowsOf(pid))
        if (window.viewable && !window.docked && window.geometry.size() != QSize(586, 316))
            return true;
    return false;
}

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    return process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

class TrayDesktopTest : public QObject {
    Q_OBJECT

private:
    QProcess program;

    // Starts the program and waits for its icon to dock; false when it does not.
    bool start(const QStringList& arguments)
    {
        program.setProgram(QStringLiteral(VARKELO_PROGRAM));
        program.setArguments(arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.start();
        return program.waitForStarted(kWaitMs) &&
               QTest::qWaitFor([&] { return trayIconOf(program.processId()).has_value(); }, kWaitMs);
    }

    // Opens the icon's menu with a right click and chooses an item with the keys given.
    void chooseFromTrayMenu(const QStringList& keys)
    {
        const auto icon = trayIconOf(program.processId());
        QVERIFY(icon);
        QVERIFY(xdotool({"mousemove", "--window", icon->id, "8", "8", "click", "3"}));
        QTRY_VERIFY_WITH_TIMEOUT(menuShows(program.processId()), kWaitMs);
        QVERIFY(xdotool(QStringList{"key"} + keys));
    }

    void exitThroughTheMenu()
    {
        chooseFromTrayMenu({"Up", "Return"});
        QVERIFY(program.waitForFinished(kWaitMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "xwininfo", "xprop"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void cleanup()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(kWaitMs);
        }
    }

    void normalStartShowsTheWindowAndExitEndsTheProgram()
    {
        QVERIFY(start({}));
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowShows(program.processId()), kWaitMs);
        exitThroughTheMenu();
    }

    void hideThenDoubleClickBringsTheWindowBackInPlace()
    {
        QVERIFY(start({}));
        const qint64 pid = program.processId();
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowShows(pid), kWaitMs);
        const QPoint place = mainWindowOf(pid)->geometry.topLeft();

        chooseFromTrayMenu({"Down", "Down", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindowShows(pid), kWaitMs);
        QCOMPARE(program.state(), QProcess::Running);

        const auto icon = trayIconOf(pid);
        QVERIFY(icon);
        QVERIFY(xdotool({"mousemove", "--window", icon->id, "8", "8", "click", "--repeat", "2", "--delay", "80", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowShows(pid), kWaitMs);
        QCOMPARE(mainWindowOf(pid)->geometry.topLeft(), place);
        exitThroughTheMenu();
    }

    // The notification area of the shared display must stay as it is for the
    // other tests, so this one restarts a notification area of its own on an
    // X server of its own.
    void iconComesBackWhenTheNotificationAreaRestarts()
    {
        QProcess server;
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        QVERIFY(server.waitForStarted(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), kWaitMs);
        const QByteArray display = ":" + server.readLine().trimmed();
        const QByteArray sharedDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", display);
        auto notificationArea = std::make_unique<QProcess>();
        // trayer gives up when it cannot take the notification area over at
        // once, as while the server is busy with the one before: try again.
        auto startNotificationArea = [&] {
            for (int attempt = 0; attempt < 5; ++attempt) {
                notificationArea = std::make_unique<QProcess>();
                notificationArea->start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request"});
                if (notificationArea->waitForStarted(kWaitMs) && !notificationArea->waitForFinished(500))
                    return true;
            }
            return false;
        };
        const auto restore = qScopeGuard([&] {
            cleanup();
            notificationArea->kill();
            notificationArea->waitForFinished(kWaitMs);
            server.kill();
            server.waitForFinished(kWaitMs);
            qputenv("DISPLAY", sharedDisplay);
        });
        QVERIFY(startNotificationArea());
        QVERIFY(start({"/startup"}));

        notificationArea->kill();
        QVERIFY(notificationArea->waitForFinished(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!trayIconOf(program.processId()).has_value(), kWaitMs);
        QVERIFY(startNotificationArea());
        QTRY_VERIFY_WITH_TIMEOUT(trayIconOf(program.processId()).has_value(), kWaitMs);
        exitThroughTheMenu();
    }

    // Docks and taskbars link a window to its launcher by the window's class.
    void windowClassIsTheDesktopEntrysStartupWMClass()
    {
        QFile entry(QStringLiteral(DESKTOP_ENTRY));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString wmClass = QRegularExpression(QStringLiteral("(?m)^StartupWMClass=(.+)$"))
                                    .match(QString::fromUtf8(entry.readAll()))
                                    .captured(1);
        QVERIFY2(!wmClass.isEmpty(), "the desktop entry names no StartupWMClass");

        QVERIFY(start({}));
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowShows(program.processId()), kWaitMs);
        const QString properties =
            run("xprop", {"-id", mainWindowOf(program.processId())->id, "WM_CLASS", "_NET_WM_NAME"});
        QVERIFY2(properties.contains(QStringLiteral("WM_CLASS(STRING) = \"varkelo\", \"%1\"").arg(wmClass)),
                 qPrintable(properties));
        // The title stays the program's own.
        QVERIFY2(properties.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Varkelo v3.0\"")),
                 qPrintable(properties));
        exitThroughTheMenu();
    }

    void startupSwitchMapsNoWindow()
    {
        QVERIFY(start({"/startup"}));
        const qint64 pid = program.processId();
        // Give a wrongly shown window every chance to appear before looking.
        QTest::qWait(1000);
        for (const XWindow& window : windowsOf(pid))
            QVERIFY2(window.docked || !window.viewable, qPrintable("window " + window.id + " is mapped"));
        exitThroughTheMenu();
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts(
            "SKIP: no DISPLAY; this test needs an X server with a notification area (scripts/test.sh starts one)");
        return kSkipped;
    }
    QCoreApplication application(argc, argv);
    TrayDesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TrayDesktopTest.moc"

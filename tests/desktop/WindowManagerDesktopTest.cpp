// The built program on desktops as users have them: an X server with a
// window manager (openbox) and a panel with a taskbar and a notification
// area (tint2), or with no notification area at all. Each test starts its
// own X server, so it runs beside the other desktop tests; what a user sees
// is read back with xprop, xwininfo and wmctrl.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "RequiredTools.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kWaitMs = 10000;
// An X server, window manager and panel starting up on a busy machine.
constexpr int kDesktopStartMs = 30000;
const QSize kScreen(1280, 800);
const QSize kMainClient(586, 316);
const QSize kHelpClient(607, 583);

// A window as the user sees it: its client area and the frame around it.
struct Client {
    QString id;
    QString title;
    QRect client;
    QMargins extents;  // left, top, right, bottom
    QStringList states;
    QStringList actions;
    QList<uint> motifHints;  // flags, functions, decorations, ...
    bool viewable = false;

    QRect frame() const { return client.marginsAdded(extents); }
};

// An X server of its own with a window manager and, when asked, a panel.
class Desktop {
public:
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    ~Desktop()
    {
        for (QProcess* process : {&panel_, &windowManager_, &server_}) {
            process->kill();
            process->waitForFinished(kWaitMs);
        }
    }

    bool start()
    {
        if (!config_.isValid() || !runtime_.isValid())
            return false;
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                               QString("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()), "-nolisten", "tcp"});
        if (!server_.waitForStarted(kWaitMs) ||
            !QTest::qWaitFor([&] { return server_.canReadLine(); }, kDesktopStartMs))
            return false;
        environment.insert("DISPLAY", ":" + QString::fromLatin1(server_.readLine().trimmed()));
        // Nobody's own settings: the window manager's and panel's defaults, and a runtime folder for the program alone.
        environment.insert("XDG_CONFIG_HOME", config_.path());
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        windowManager_.setProcessEnvironment(environment);
        windowManager_.start("openbox", {});
        // The work area is published once the window manager has started up and manages windows.
        return windowManager_.waitForStarted(kWaitMs) &&
               QTest::qWaitFor(
                   [&] {
                       return run("xprop", {"-root", "_NET_WORKAREA"}).contains("= ");
                   },
                   kDesktopStartMs);
    }

    // tint2 with a taskbar and a notification area along one edge of the screen.
    bool startPanel(const QString& edge)
    {
        QFile settings(config_.filePath("tint2rc"));
        if (!settings.open(QIODevice::WriteOnly))
            return false;
        settings.write(QString("panel_items = TS\n"
                               "panel_size = 100% 30\n"
                               "panel_position = %1 center horizontal\n"
                               "panel_layer = top\n"
                               "strut_policy = follow_size\n"
                               "taskbar_mode = single_desktop\n"
                               "task_text = 1\n"
                               "mouse_left = toggle_iconify\n"
                               "mouse_right = close\n"
                               "systray_icon_size = 22\n")
                           .arg(edge)
                           .toUtf8());
        settings.close();
        panel_.setProcessEnvironment(environment);
        panel_.start("tint2", {"-c", settings.fileName()});
        // Ready once the window manager keeps the panel's strip out of the work area.
        const QString fullArea = QString("0, 0, %1, %2").arg(kScreen.width()).arg(kScreen.height());
        return panel_.waitForStarted(kWaitMs) &&
               QTest::qWaitFor(
                   [&] {
                       return !run("xprop", {"-root", "_NET_WORKAREA"}).contains(fullArea);
                   },
                   kDesktopStartMs);
    }

    QString run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.waitForFinished(kWaitMs);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    bool succeeds(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        return process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // The windows the window manager manages, in its own order.
    QStringList clientIds() const
    {
        const QString list = run("xprop", {"-root", "_NET_CLIENT_LIST"}).section('#', 1);
        QStringList ids;
        for (const QString& id : list.split(',', Qt::SkipEmptyParts))
            ids << id.trimmed();
        return ids;
    }

    Client client(const QString& id) const
    {
        Client c;
        c.id = id;
        const QString props = run("xprop", {"-id", id, "_NET_WM_NAME", "_NET_FRAME_EXTENTS", "_NET_WM_STATE",
                                            "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS"});
        c.title = QRegularExpression("_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\"").match(props).captured(1);
        const QStringList sides = QRegularExpression("_NET_FRAME_EXTENTS\\(CARDINAL\\) = ([\\d, ]+)")
                                      .match(props)
                                      .captured(1)
                                      .split(',', Qt::SkipEmptyParts);
        if (sides.size() == 4)
            c.extents = QMargins(sides[0].trimmed().toInt(), sides[2].trimmed().toInt(), sides[1].trimmed().toInt(),
                                 sides[3].trimmed().toInt());
        c.states = atoms(props, "_NET_WM_STATE");
        c.actions = atoms(props, "_NET_WM_ALLOWED_ACTIONS");
        const QString motif =
            QRegularExpression("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (.*)").match(props).captured(1);
        for (const QString& value : motif.split(',', Qt::SkipEmptyParts))
            c.motifHints << value.trimmed().toUInt(nullptr, 16);
        const QString info = run("xwininfo", {"-id", id});
        c.client = QRect(number(info, "Absolute upper-left X"), number(info, "Absolute upper-left Y"),
                         number(info, "Width"), number(info, "Height"));
        c.viewable = info.contains("IsViewable");
        return c;
    }

    // The program's managed windows.
    QList<Client> clientsOf(qint64 pid) const
    {
        QList<Client> clients;
        for (const QString& id : clientIds())
            if (run("xprop", {"-id", id, "_NET_WM_PID"}).contains(QString("= %1\n").arg(pid)))
                clients << client(id);
        return clients;
    }

    std::optional<Client> clientOf(qint64 pid, QSize size) const
    {
        for (const Client& c : clientsOf(pid))
            if (c.client.size() == size)
                return c;
        return std::nullopt;
    }

    // The program's entries in the taskbar: managed windows that do not ask to be left out.
    QList<Client> taskbarEntriesOf(qint64 pid) const
    {
        QList<Client> entries;
        for (const Client& c : clientsOf(pid))
            if (!c.states.contains("_NET_WM_STATE_SKIP_TASKBAR"))
                entries << c;
        return entries;
    }

    // The program's windows that are not managed and not docked, on screen: menus and tooltips.
    QList<QRect> popupsOf(qint64 pid) const
    {
        QList<QRect> popups;
        const QStringList managed = clientIds();
        for (const QString& id :
             run("xdotool", {"search", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts)) {
            const QString info = run("xwininfo", {"-id", id});
            const QString hex = QString("0x%1").arg(id.toULong(), 0, 16);
            if (!info.contains("IsViewable") || managed.contains(hex) || !isOnRoot(id))
                continue;
            popups << QRect(number(info, "Absolute upper-left X"), number(info, "Absolute upper-left Y"),
                            number(info, "Width"), number(info, "Height"));
        }
        return popups;
    }

    // The tray icon: the program's window inside the panel.
    std::optional<QString> trayIconOf(qint64 pid) const
    {
        for (const QString& id :
             run("xdotool", {"search", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts))
            if (!isOnRoot(id) && run("xwininfo", {"-id", id}).contains("IsViewable"))
                return id;
        return std::nullopt;
    }

private:
    QProcess server_;
    QProcess windowManager_;
    QProcess panel_;
    QTemporaryDir config_;
    QTemporaryDir runtime_;

    bool isOnRoot(const QString& id) const
    {
        return run("xwininfo", {"-tree", "-id", id})
            .section("Parent window id: ", 1)
            .section('\n', 0, 0)
            .contains("root");
    }

    static QStringList atoms(const QString& props, const char* name)
    {
        const QString line = QRegularExpression(QString("%1\\(ATOM\\) = (.*)").arg(name)).match(props).captured(1);
        QStringList list;
        for (const QString& atom : line.split(',', Qt::SkipEmptyParts))
            list << atom.trimmed();
        return list;
    }

    static int number(const QString& text, const char* label)
    {
        return QRegularExpression(QString("%1:\\s*(-?\\d+)").arg(label)).match(text).captured(1).toInt();
    }
};

// Where a window of the given outer size stands centred on an area: halves
// toward zero, never above or left of the screen.
QPoint centredOn(const QRect& area, QSize outer)
{
    return {std::max(0, area.left() + (area.width() - outer.width()) / 2),
            std::max(0, area.top() + (area.height() - outer.height()) / 2)};
}

}  // namespace

class WindowManagerDesktopTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Desktop> desktop;
    QProcess program;

    // A busy machine now and then loses an X server or window manager at
    // its start; a fresh desktop is tried before the test gives up.
    void startDesktop(std::optional<QString> panelEdge)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            desktop = std::make_unique<Desktop>();
            if (desktop->start() && (!panelEdge || desktop->startPanel(*panelEdge)))
                return;
        }
        QFAIL("no desktop came up");
    }

    void startProgram(const QStringList& arguments)
    {
        program.setProcessEnvironment(desktop->environment);
        program.start(QStringLiteral(VARKELO_PROGRAM), arguments);
        QVERIFY(program.waitForStarted(kWaitMs));
    }

    qint64 pid() const { return program.processId(); }

    // The main window, as soon as it is on screen: where it first appears is where the user sees it.
    Client mainWindowOnScreen()
    {
        std::optional<Client> main;
        const bool shown = QTest::qWaitFor(
            [&] {
                main = desktop->clientOf(pid(), kMainClient);
                return main && main->viewable;
            },
            kWaitMs);
        return shown ? *main : Client{};
    }

    void chooseFromTrayMenu(const QStringList& keys)
    {
        // An icon that has only just docked may miss the first click: click
        // again, on the icon as it is then, until its menu opens.
        const bool opened = QTest::qWaitFor(
            [&] {
                const std::optional<QString> icon = desktop->trayIconOf(pid());
                if (!icon)
                    return false;
                desktop->succeeds("xdotool", {"mousemove", "--window", *icon, "8", "8", "click", "3"});
                return QTest::qWaitFor([&] { return !desktop->popupsOf(pid()).isEmpty(); }, 3000);
            },
            kWaitMs);
        QVERIFY2(opened, "the tray icon's menu never opened");
        QVERIFY(desktop->succeeds("xdotool", QStringList{"key"} + keys));
    }

    void expectProgramEndsWell()
    {
        QVERIFY(program.waitForFinished(kWaitMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    QStringList taskbarTitles() const
    {
        QStringList titles;
        for (const Client& entry : desktop->taskbarEntriesOf(pid()))
            titles << entry.title;
        return titles;
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"Xvfb", "openbox", "tint2", "xprop", "xwininfo", "xdotool", "wmctrl"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void cleanup()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(kWaitMs);
        }
        desktop.reset();
    }

    // Both windows are centred by their frames from the moment they show;
    // the help window has a close box only; the program keeps one taskbar
    // button, "Varkelo v3.0", whichever of its windows shows, and "Close" on
    // it with only the help window showing ends the program.
    void framesCentredAndOneTaskbarButton()
    {
        startDesktop(QStringLiteral("bottom"));
        startProgram({});
        const Client main = mainWindowOnScreen();
        QVERIFY(main.viewable);
        QVERIFY2(!main.extents.isNull(), "the window manager framed the main window");
        QCOMPARE(main.frame().topLeft(), centredOn(QRect(QPoint(), kScreen), main.frame().size()));
        QVERIFY(main.actions.contains("_NET_WM_ACTION_MINIMIZE"));
        QVERIFY(main.actions.contains("_NET_WM_ACTION_CLOSE"));
        QVERIFY(!main.actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"));
        QVERIFY(!main.actions.contains("_NET_WM_ACTION_RESIZE"));
        QTRY_COMPARE_WITH_TIMEOUT(taskbarTitles(), QStringList{"Varkelo v3.0"}, kWaitMs);

        // "Help"
        QVERIFY(desktop->succeeds("xdotool", {"mousemove", "--window", main.id, "469", "36", "click", "1"}));
        std::optional<Client> help;
        QVERIFY(QTest::qWaitFor(
            [&] {
                help = desktop->clientOf(pid(), kHelpClient);
                return help && help->viewable;
            },
            kWaitMs));
        QCOMPARE(help->title, QStringLiteral("Help"));
        QCOMPARE(help->frame().topLeft(), centredOn(main.frame(), help->frame().size()));
        // Asked for with the Motif hints: functions and decorations without
        // minimise (bits 3, 5) or maximise (bits 4, 6). openbox grants all but
        // the minimise, which it leaves to every dialog.
        QVERIFY(help->actions.contains("_NET_WM_ACTION_CLOSE"));
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(!help->actions.contains(action), action);
        QCOMPARE(help->motifHints.size(), 5);
        QCOMPARE(help->motifHints[0] & 3u, 3u);
        QCOMPARE(help->motifHints[1] & 0x19u, 0u);
        QCOMPARE(help->motifHints[2] & 0x61u, 0u);
        QTRY_COMPARE_WITH_TIMEOUT(taskbarTitles(), QStringList{"Varkelo v3.0"}, kWaitMs);

        // "Hide" from the tray menu: only the help window shows.
        chooseFromTrayMenu({"Down", "Down", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!desktop->client(main.id).viewable, kWaitMs);
        QVERIFY(desktop->client(help->id).viewable);
        QTRY_COMPARE_WITH_TIMEOUT(taskbarTitles(), QStringList{"Varkelo v3.0"}, kWaitMs);

        // "Close" on the taskbar button, as the panel sends it.
        const QList<Client> entries = desktop->taskbarEntriesOf(pid());
        QCOMPARE(entries.size(), 1);
        QVERIFY(desktop->succeeds("wmctrl", {"-i", "-c", entries.first().id}));
        expectProgramEndsWell();
    }

    // The first placement holds on every start, also while the machine is
    // busy: other processes keep every core loaded, so the program, the
    // window manager and the panel each wait their turn at any step.
    void everyStartIsCentredOnABusyMachine()
    {
        constexpr int kStarts = 20;
        startDesktop(QStringLiteral("bottom"));
        QList<std::shared_ptr<QProcess>> load;
        for (int i = 0; i < QThread::idealThreadCount() + 1; ++i) {
            auto busy = std::make_shared<QProcess>();
            busy->start("sh", {"-c", "while :; do :; done"});
            load << busy;
        }
        const auto stopLoad = qScopeGuard([&] {
            for (const auto& busy : load) {
                busy->kill();
                busy->waitForFinished(kWaitMs);
            }
        });
        QStringList misplaced;
        for (int start = 1; start <= kStarts; ++start) {
            startProgram({});
            const Client main = mainWindowOnScreen();
            QVERIFY2(main.viewable, qPrintable(QString("start %1 showed no window").arg(start)));
            const QPoint centre = centredOn(QRect(QPoint(), kScreen), main.frame().size());
            if (main.extents.isNull() || main.frame().topLeft() != centre)
                misplaced << QString("start %1: frame at %2,%3, extents %4 %5 %6 %7")
                                 .arg(start)
                                 .arg(main.frame().left())
                                 .arg(main.frame().top())
                                 .arg(main.extents.left())
                                 .arg(main.extents.right())
                                 .arg(main.extents.top())
                                 .arg(main.extents.bottom());
            program.terminate();
            QVERIFY(program.waitForFinished(kWaitMs));
        }
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join('\n')));
    }

    // Whatever edge the panel holds, the icon's tooltip is whole on the screen.
    void trayTooltipStaysOnScreen_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::newRow("panel at the bottom") << "bottom";
        QTest::newRow("panel at the top") << "top";
    }

    void trayTooltipStaysOnScreen()
    {
        QFETCH(QString, edge);
        startDesktop(edge);
        startProgram({"/startup"});
        std::optional<QString> icon;
        QVERIFY(QTest::qWaitFor([&] { return (icon = desktop->trayIconOf(pid())).has_value(); }, kWaitMs));
        QVERIFY(
            desktop->succeeds("xdotool", {"mousemove", "--window", *icon, "10", "10", "mousemove_relative", "1", "1"}));
        QList<QRect> tips;
        QVERIFY(QTest::qWaitFor([&] { return !(tips = desktop->popupsOf(pid())).isEmpty(); }, kWaitMs));
        QCOMPARE(tips.size(), 1);
        QVERIFY2(QRect(QPoint(), kScreen).contains(tips.first()), qPrintable(QString("tooltip at %1,%2 size %3x%4")
                                                                                 .arg(tips.first().x())
                                                                                 .arg(tips.first().y())
                                                                                 .arg(tips.first().width())
                                                                                 .arg(tips.first().height())));
    }

    // No hints: resting the pointer on a row of a headword list shows nothing.
    void listRowsShowNoTooltip()
    {
        startDesktop(QStringLiteral("bottom"));
        startProgram({});
        const Client main = mainWindowOnScreen();
        QVERIFY(main.viewable);
        // A row near the top of the English list, then a pixel's move as a hand makes.
        QVERIFY(desktop->succeeds("xdotool",
                                  {"mousemove", "--window", main.id, "40", "90", "mousemove_relative", "1", "1"}));
        // Qt shows a tooltip after 700 ms of rest; give one every chance to appear.
        QTest::qWait(1500);
        QCOMPARE(desktop->popupsOf(pid()).size(), 0);
    }

    // Without a notification area the window is the only way to the
    // program: closing it ends the program, and the log-in start leaves it
    // minimised on the taskbar. A notification area that appears later
    // takes the icon, and closing hides the window again.
    void withoutNotificationAreaClosingEndsTheProgram()
    {
        startDesktop(std::nullopt);
        startProgram({});
        const Client main = mainWindowOnScreen();
        QVERIFY(main.viewable);
        QVERIFY(desktop->succeeds("wmctrl", {"-i", "-c", main.id}));
        expectProgramEndsWell();
    }

    void withoutNotificationAreaStartupStartsMinimised()
    {
        startDesktop(std::nullopt);
        startProgram({"/startup"});
        std::optional<Client> main;
        QVERIFY(QTest::qWaitFor(
            [&] {
                main = desktop->clientOf(pid(), kMainClient);
                return main.has_value();
            },
            kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(desktop->client(main->id).states.contains("_NET_WM_STATE_HIDDEN"), kWaitMs);
        QVERIFY(!desktop->client(main->id).viewable);
        QCOMPARE(taskbarTitles(), QStringList{"Varkelo v3.0"});

        QVERIFY(desktop->startPanel(QStringLiteral("bottom")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop->trayIconOf(pid()).has_value(), kWaitMs);
        QVERIFY(desktop->succeeds("wmctrl", {"-i", "-a", main->id}));
        QTRY_VERIFY_WITH_TIMEOUT(desktop->client(main->id).viewable, kWaitMs);
        QVERIFY(desktop->succeeds("wmctrl", {"-i", "-c", main->id}));
        QTRY_VERIFY_WITH_TIMEOUT(desktop->clientOf(pid(), kMainClient) == std::nullopt, kWaitMs);
        QCOMPARE(program.state(), QProcess::Running);
        chooseFromTrayMenu({"Up", "Return"});
        expectProgramEndsWell();
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
        std::puts("SKIP: Xvfb is not installed (scripts/install-deps.sh installs it)");
        return kSkipped;
    }
    WindowManagerDesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowManagerDesktopTest.moc"

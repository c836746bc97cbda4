// The global shortcut, the selected text and bringing a window to the
// front, on an X server of the test's own with openbox (with-openbox.sh):
// keys pressed with xdotool under several keyboard layouts and lock keys, a
// key another client holds, selections made with xclip and in a real
// xterm, and the window of a look-up coming out from behind another
// program's window, out of hiding and out of being minimized.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/hotkey/GlobalShortcut.h"
#include "platform/lookup/SelectionText.h"
#include "platform/shell/WindowActivation.h"
#include "../platform/StandardErrorCapture.h"
#include "RequiredTools.h"

namespace varkelo {
namespace {

constexpr int kWaitMs = 10000;
// setxkbmap's notifications reach the grab within a few event-loop turns.
constexpr int kLayoutSettleMs = 600;
// Long enough for a press that would fire to have fired.
constexpr int kNoPressMs = 600;
const QKeySequence kShortcut(QStringLiteral("Ctrl+Alt+W"));

QString run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    // xclip stays behind to serve its selection, with our output open if it had it.
    if (program == QLatin1String("xclip") && !input.isNull())
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForStarted(kWaitMs);
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    process.waitForFinished(kWaitMs);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

xcb_connection_t* qtConnection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// The server's modifier state now, locks included.
std::uint16_t modifierState()
{
    xcb_connection_t* c = qtConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr), &std::free);
    return reply ? reply->mask : 0;
}

// An xterm showing one word, whose window is another program's.
class Terminal {
public:
    bool start(const QString& word)
    {
        process_.start(QStringLiteral("xterm"),
                       {"-geometry", "40x4+0+0", "-e", "sh", "-c", QStringLiteral("echo %1; sleep 60").arg(word)});
        if (!process_.waitForStarted(kWaitMs))
            return false;
        return QTest::qWaitFor(
            [&] {
                window_ = run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(process_.processId())})
                              .section('\n', 0, 0);
                return !window_.isEmpty();
            },
            kWaitMs);
    }
    ~Terminal()
    {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
    QString window() const { return window_; }

private:
    QProcess process_;
    QString window_;
};

QString focusedWindow() { return run("xdotool", {"getwindowfocus"}); }

}  // namespace

class GlobalShortcutDesktopTest : public QObject {
    Q_OBJECT

private:
    GlobalShortcut shortcut_;

    void setLayout(const QString& layout)
    {
        run("setxkbmap", {"-layout", layout});
        QTest::qWait(kLayoutSettleMs);
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "setxkbmap", "xclip", "xterm", "xprop"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        setLayout(QStringLiteral("us"));
        StandardErrorCapture errors;
        QVERIFY(shortcut_.setKeySequence(kShortcut));
        QCOMPARE(errors.text(), QString());
    }

    void cleanupTestCase() { run("setxkbmap", {"-layout", "us"}); }

    // Under each layout the key printed with the letter fires; where no
    // key has the letter (Russian), the key at its US place does.
    void firesUnderEveryLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("keys");  // for xdotool key: names, or a number for a keycode
        QTest::addColumn<bool>("fires");
        QTest::newRow("US") << "us"
                            << "ctrl+alt+w" << true;
        QTest::newRow("US, Shift as well") << "us"
                                           << "ctrl+alt+shift+w" << false;
        QTest::newRow("US, Ctrl alone") << "us"
                                        << "ctrl+w" << false;
        QTest::newRow("German") << "de"
                                << "ctrl+alt+w" << true;
        QTest::newRow("Russian: the key marked W") << "ru"
                                                   << "ctrl+alt+25" << true;
        QTest::newRow("US and Russian") << "us,ru"
                                        << "ctrl+alt+w" << true;
        QTest::newRow("Russian and US") << "ru,us"
                                        << "ctrl+alt+25" << true;
        // AZERTY has W where US has Z, and Z where US has W.
        QTest::newRow("French: the key printed W") << "fr"
                                                   << "ctrl+alt+w" << true;
        QTest::newRow("French: W's US place, Z here") << "fr"
                                                      << "ctrl+alt+25" << false;
    }

    void firesUnderEveryLayout()
    {
        QFETCH(QString, layout);
        QFETCH(QString, keys);
        QFETCH(bool, fires);
        setLayout(layout);
        QSignalSpy activated(&shortcut_, &GlobalShortcut::activated);
        run("xdotool", {"key", keys});
        if (fires) {
            QVERIFY(activated.wait(kWaitMs));
            QTest::qWait(100);
            QCOMPARE(activated.size(), 1);
        } else {
            QTest::qWait(kNoPressMs);
            QCOMPARE(activated.size(), 0);
        }
    }

    void firesWithLockKeysOn_data()
    {
        QTest::addColumn<QStringList>("locks");
        QTest::addColumn<int>("mask");
        QTest::newRow("Caps Lock") << QStringList{"Caps_Lock"} << int(XCB_MOD_MASK_LOCK);
        QTest::newRow("Num Lock") << QStringList{"Num_Lock"} << int(XCB_MOD_MASK_2);
        QTest::newRow("both") << QStringList{"Caps_Lock", "Num_Lock"} << int(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
    }

    void firesWithLockKeysOn()
    {
        QFETCH(QStringList, locks);
        QFETCH(int, mask);
        setLayout(QStringLiteral("us"));
        for (const QString& lock : locks)
            run("xdotool", {"key", lock});
        const auto unlock = qScopeGuard([&] {
            for (const QString& lock : locks)
                run("xdotool", {"key", lock});
        });
        QCOMPARE(modifierState() & mask, mask);
        QSignalSpy activated(&shortcut_, &GlobalShortcut::activated);
        run("xdotool", {"key", "ctrl+alt+w"});
        QVERIFY(activated.wait(kWaitMs));
    }

    // A key held down repeats; the look-up happens once.
    void aHeldKeyFiresOnce()
    {
        setLayout(QStringLiteral("us"));
        QSignalSpy activated(&shortcut_, &GlobalShortcut::activated);
        // Past the server's repeat delay (660 ms by default), at 25 a second.
        run("xdotool", {"keydown", "ctrl+alt+w", "sleep", "1.5", "keyup", "ctrl+alt+w"});
        QVERIFY(activated.wait(kWaitMs));
        QTest::qWait(kNoPressMs);
        QCOMPARE(activated.size(), 1);
        // The press's time comes with it, for the window to come forward with.
        QVERIFY(WindowActivation::timeOfStartupId(shortcut_.activationToken()).value_or(0) > 0);

        // Presses of their own, however quick, are look-ups of their own.
        run("xdotool", {"key", "--delay", "50", "ctrl+alt+w", "ctrl+alt+w"});
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 3, kWaitMs);
    }

    void aKeyAnotherProgramHoldsIsOneLineOnStandardError()
    {
        setLayout(QStringLiteral("us"));
        // Another X client grabs Ctrl+Alt+J (the J key: keycode 44) first.
        xcb_connection_t* other = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other));
        const auto close = qScopeGuard([other] { xcb_disconnect(other); });
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        QVERIFY(!xcb_request_check(other, xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                                               44, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));

        GlobalShortcut second;
        QSignalSpy unavailable(&second, &GlobalShortcut::unavailable);
        StandardErrorCapture errors;
        QVERIFY(!second.setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+J"))));
        QCOMPARE(errors.text(),
                 QStringLiteral(
                     "varkelo: the shortcut Ctrl+Alt+J is taken by another program; look-up by shortcut is off\n"));
        QCOMPARE(unavailable.size(), 1);

        // Once the other lets go, the key is free; nothing of ours was left
        // grabbed half-way in the meantime.
        xcb_ungrab_key(other, 44, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        xcb_flush(other);
        // A round trip: the server has seen the ungrab.
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        QVERIFY(second.setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+J"))));
        QSignalSpy activated(&second, &GlobalShortcut::activated);
        run("xdotool", {"key", "Caps_Lock"});
        run("xdotool", {"key", "ctrl+alt+j"});
        run("xdotool", {"key", "Caps_Lock"});
        QVERIFY(activated.wait(kWaitMs));
    }

    void readsThePrimarySelectionElseTheClipboard_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << "lexicon"
                              << "other"
                              << "lexicon";
        QTest::newRow("Pashto in the primary") << "ژبه"
                                               << "other"
                                               << "ژبه";
        QTest::newRow("nothing selected: the clipboard") << ""
                                                         << "کتاب"
                                                         << "کتاب";
    }

    void readsThePrimarySelectionElseTheClipboard()
    {
        QFETCH(QString, primary);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        // xclip serves from a child of its own, which may own the selection
        // only after xclip itself has ended.
        for (const auto& [selection, text] : {std::pair{"clipboard", clipboard}, std::pair{"primary", primary}}) {
            run("xclip", {"-selection", selection, "-i"}, text.toUtf8());
            QTRY_COMPARE_WITH_TIMEOUT(run("xclip", {"-selection", selection, "-o"}), text, kWaitMs);
        }
        SelectionText selection;
        QSignalSpy ready(&selection, &SelectionText::ready);
        selection.read();
        QVERIFY(ready.wait(kWaitMs));
        QCOMPARE(ready.first().first().toString(), expected);
    }

    void readsAWordSelectedInATerminal()
    {
        Terminal terminal;
        QVERIFY(terminal.start(QStringLiteral("glossary")));
        // A double click on the first word of the first line selects it.
        run("xdotool",
            {"mousemove", "--window", terminal.window(), "12", "8", "click", "--repeat", "2", "--delay", "80", "1"});
        SelectionText selection;
        QSignalSpy ready(&selection, &SelectionText::ready);
        QVERIFY(QTest::qWaitFor(
            [&] {
                selection.read();
                return ready.wait(kWaitMs) && ready.last().first().toString() == QLatin1String("glossary");
            },
            kWaitMs));

        // As the program does it: the shortcut's receiver reads the selection there and then.
        QStringList read;
        connect(&shortcut_, &GlobalShortcut::activated, this, [&] { read << SelectionText::now(); });
        const auto disconnectAll = qScopeGuard([&] { disconnect(&shortcut_, nullptr, this, nullptr); });
        run("xdotool", {"key", "ctrl+alt+w"});
        QTRY_COMPARE_WITH_TIMEOUT(read, QStringList{"glossary"}, kWaitMs);
    }

    void bringsTheWindowToTheFront_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("token");
        QTest::newRow("behind another program, no time") << "behind"
                                                         << "";
        QTest::newRow("hidden") << "hidden"
                                << "";
        QTest::newRow("minimized") << "minimized"
                                   << "";
        QTest::newRow("the shortcut's press") << "behind"
                                              << "press";
        QTest::newRow("a startup id with the press's time") << "hidden"
                                                            << "startup id";
    }

    void bringsTheWindowToTheFront()
    {
        QFETCH(QString, state);
        QFETCH(QString, token);
        setLayout(QStringLiteral("us"));
        QWidget window;
        window.setWindowTitle(QStringLiteral("look-up window"));
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (state == QLatin1String("hidden"))
            window.hide();
        else if (state == QLatin1String("minimized"))
            window.showMinimized();

        Terminal terminal;
        QVERIFY(terminal.start(QStringLiteral("front")));
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), terminal.window(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isActiveWindow(), kWaitMs);

        QString activation;
        if (!token.isEmpty()) {
            QSignalSpy activated(&shortcut_, &GlobalShortcut::activated);
            run("xdotool", {"key", "ctrl+alt+w"});
            QVERIFY(activated.wait(kWaitMs));
            activation = shortcut_.activationToken();
            if (token == QLatin1String("startup id"))
                activation = QStringLiteral("varkelo-lookup-4242-host") + activation;
        }
        WindowActivation::activate(window, activation);

        const QString id = QString::number(window.winId());
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), id, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kWaitMs);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        // On top of the stack, and the window manager says it is the active one.
        const QString stacking = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        QCOMPARE(stacking.section(',', -1).trimmed().toULongLong(nullptr, 16), window.winId());
        QCOMPARE(run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).section(' ', -1).toULongLong(nullptr, 16),
                 window.winId());
    }

    // A look-up that comes as the window is closed to the tray: shown again
    // at once, it must take the keyboard as a window shown later does, with
    // the pointer left over it, as after a click on its close button.
    void takesTheKeyboardWhenShownAgainAtOnce()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("look-up window"));
        window.resize(300, 200);
        QLineEdit box(&window);
        box.setFocus();
        WindowActivation::activate(window, QString());
        QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kWaitMs);
        run("xdotool", {"mousemove", "--sync", "--window", QString::number(window.winId()), "150", "100"});
        for (int round = 0; round < 5; ++round) {
            window.hide();
            WindowActivation::activate(window, QString());
            QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), QString::number(window.winId()), kWaitMs);
            QTRY_VERIFY2_WITH_TIMEOUT(window.isActiveWindow(), qPrintable(QStringLiteral("round %1").arg(round)),
                                      kWaitMs);
            QCOMPARE(QApplication::focusWidget(), &box);
        }
    }
};

}  // namespace varkelo

QTEST_MAIN(varkelo::GlobalShortcutDesktopTest)
#include "GlobalShortcutDesktopTest.moc"

// The keyboard table that typing and the global shortcut share, on an X
// server of the test's own (with-openbox.sh): after setxkbmap switches the
// layout, the letters typing reads and the key the shortcut grabs both
// follow, from the one table.
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include <array>

#include "platform/hotkey/X11KeyGrab.h"
#include "platform/input/X11LayoutLetters.h"
#include "platform/x11/X11KeyboardTable.h"

namespace varkelo {
namespace {

constexpr int kWaitMs = 10000;
// Long enough for a press that would fire to have fired.
constexpr int kNoPressMs = 500;
// The keys of the US layout's W and Z.
constexpr std::uint8_t kUsW = 25;
constexpr std::uint8_t kUsZ = 52;

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The Latin letters the typing path reads on the two keys.
QString lettersOnWAndZ()
{
    std::array<std::uint8_t, 47> keycodes{};
    keycodes.fill(kUsW);
    keycodes[1] = kUsZ;
    const auto letters = x11LayoutLetters(keycodes, 0);
    return letters ? QString(QChar((*letters)[0])) + QChar((*letters)[1]) : QString();
}

}  // namespace

class X11KeyboardTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(X11KeyboardTable::ofApplication());
        QVERIFY(run("setxkbmap", {"-layout", "us"}));
    }

    void cleanupTestCase() { run("setxkbmap", {"-layout", "us"}); }

    void typingAndTheShortcutFollowALayoutChange_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("letters");  // on the US W and Z keys
        QTest::addColumn<int>("shortcutKey");
        QTest::addColumn<int>("otherKey");
        // AZERTY swaps W and Z; QWERTZ keeps W and moves Z away.
        QTest::newRow("French") << "fr"
                                << "ZW" << int(kUsZ) << int(kUsW);
        QTest::newRow("German") << "de"
                                << "WY" << int(kUsW) << int(kUsZ);
        QTest::newRow("US") << "us"
                            << "WZ" << int(kUsW) << int(kUsZ);
    }

    void typingAndTheShortcutFollowALayoutChange()
    {
        QFETCH(QString, layout);
        QFETCH(QString, letters);
        QFETCH(int, shortcutKey);
        QFETCH(int, otherKey);
        X11KeyGrab grab;
        // Another layout first, so that every row sees a change.
        QVERIFY(run("setxkbmap", {"-layout", layout == QLatin1String("us") ? "fr" : "us"}));
        QVERIFY(grab.grab(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_W)));
        QSignalSpy changed(X11KeyboardTable::ofApplication(), &X11KeyboardTable::changed);
        QVERIFY(run("setxkbmap", {"-layout", layout}));
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lettersOnWAndZ(), letters, kWaitMs);

        // The grab moves once the table has changed; a press before that
        // reaches nobody, so the key is pressed until it fires.
        QSignalSpy pressed(&grab, &X11KeyGrab::pressed);
        const QString shortcut = QStringLiteral("ctrl+alt+%1").arg(shortcutKey);
        QVERIFY(QTest::qWaitFor(
            [&] {
                run("xdotool", {"key", shortcut});
                return pressed.wait(kNoPressMs);
            },
            kWaitMs));
        pressed.clear();
        run("xdotool", {"key", QStringLiteral("ctrl+alt+%1").arg(otherKey)});
        QVERIFY(!pressed.wait(kNoPressMs));
    }
};

}  // namespace varkelo

QTEST_MAIN(varkelo::X11KeyboardTableTest)
#include "X11KeyboardTableTest.moc"

// Keys typed through a real X server into the running window, the road a
// user's keyboard takes: xdotool presses them, the X server and Qt's xcb
// platform turn them into key events for the search box.
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QRadioButton>
#include <QtTest>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "core/KeyMap.h"
#include "platform/controls/TTntListBox.h"
#include "platform/fonts/FontSubstitutes.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"
#include "../app/PashtoKeysFixture.h"
#include "RequiredTools.h"

using namespace varkelo;

namespace {

// The X keycodes of a 105-key keyboard's main block, row by row, under the
// names the US layout gives the keys.
std::map<char, int> usKeycodes()
{
    std::map<char, int> keycodes;
    const std::pair<const char*, int> rows[] = {
        {"1234567890-=", 10}, {"QWERTYUIOP[]", 24}, {"ASDFGHJKL;'`", 38}, {"\\ZXCVBNM,./", 51}};
    for (const auto& [keys, first] : rows)
        for (int i = 0; keys[i] != '\0'; ++i)
            keycodes[keys[i]] = first + i;
    return keycodes;
}

// The US legend of the key with a map code.
char usLegendOf(std::uint16_t code)
{
    switch (code) {
    case 0xBA: return ';';
    case 0xBB: return '=';
    case 0xBC: return ',';
    case 0xBD: return '-';
    case 0xBE: return '.';
    case 0xBF: return '/';
    case 0xC0: return '`';
    case 0xDB: return '[';
    case 0xDC: return '\\';
    case 0xDD: return ']';
    case 0xDE: return '\'';
    default: return static_cast<char>(code);
    }
}

constexpr int kExtraKey = 94;  // between left Shift and Z on 102-key keyboards
constexpr int kUsGraveKey = 49;
constexpr int kUsQKey = 24;

// Where a layout puts the keys: {US legend of the key whose code is typed,
// US legend of the key that has that code on this layout}.
using Moves = std::vector<std::pair<char, char>>;

}  // namespace

Q_DECLARE_METATYPE(Moves)

class PashtoKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    // Runs a tool while this program goes on handling its events.
    bool run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (process.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            QTest::qWait(10);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    bool xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }

    bool press(const QStringList& keys) { return xdotool(QStringList{"key", "--delay", "12"} + keys); }

    void chooseDirection(bool pashto)
    {
        (pashto ? form->TntRadioButton2 : form->TntRadioButton1)->click();
        form->re1->Clear();
    }

    // Types `keys` into an empty box; what the box holds afterwards.
    QString typed(const QStringList& keys, const QString& expected)
    {
        form->re1->Clear();
        if (!press(keys))
            return QStringLiteral("<xdotool failed>");
        // The caller compares: a wrong text is reported there. The wait is
        // long because a busy machine (the suite runs tests side by side)
        // can hold the X server's events back for seconds; a right text
        // ends it at once.
        static_cast<void>(QTest::qWaitFor([&] { return form->re1->Text() == expected; }, 8000));
        return form->re1->Text();
    }

    static QString hex(const QString& text)
    {
        QStringList codes;
        for (const QChar c : text)
            codes << QString::number(c.unicode(), 16);
        return codes.join(' ');
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "setxkbmap"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(run("setxkbmap", {"us"}));
        installFontSubstitutes();
        form = std::make_unique<TForm1>(pashtoKeysFixture());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // No window manager under Xvfb: give the window the input focus directly.
        QVERIFY(xdotool({"windowfocus", "--sync", QString::number(form->winId())}));
        QTRY_VERIFY(form->isActiveWindow());
    }

    void cleanupTestCase()
    {
        form.reset();
        // Later tests on this X server expect the US layout.
        run("setxkbmap", {"us"});
    }

    void keysTypeIntoTheSearchBox_data()
    {
        QTest::addColumn<bool>("pashto");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("top-row digits") << true << "1 2 0" << u16(u"\u06F1\u06F2\u06F0");
        QTest::newRow("shifted digits") << true << "shift+1 shift+2 shift+9" << u16(u"!\u2018(");
        QTest::newRow("letters") << true << "h f a" << u16(u"\u0627\u0628\u0634");
        QTest::newRow("letters with Shift") << true << "shift+a shift+n shift+b" << u16(u"\u069A\u0689\u200C");
        QTest::newRow("letters with Caps Lock") << true << "Caps_Lock a shift+a Caps_Lock" << u16(u"\u0634\u069A");
        QTest::newRow("punctuation") << true << "semicolon shift+semicolon shift+comma shift+apostrophe shift+slash"
                                     << u16(u"\u06A9:\u060C\u061B\u061F");
        QTest::newRow("grave and minus") << true << "grave minus shift+grave" << u16(u"\u00A0\u017E\u00F7");
        QTest::newRow("space and backspace") << true << "h space f BackSpace" << u16(u"\u0627 ");
        QTest::newRow("keypad 1 against top-row 1") << true << "KP_1 1" << u16(u"1\u06F1");
        QTest::newRow("English: plain keys") << false << "a shift+a semicolon 1 grave"
                                             << "aA;1`";
        QTest::newRow("English: Caps Lock") << false << "Caps_Lock a shift+a Caps_Lock"
                                            << "Aa";
    }

    void keysTypeIntoTheSearchBox()
    {
        QFETCH(bool, pashto);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        (pashto ? form->TntRadioButton2 : form->TntRadioButton1)->click();
        form->re1->Clear();
        QTRY_VERIFY(form->re1->hasFocus());
        QCOMPARE(form->re1->Pashto(), pashto);
        QVERIFY(xdotool(QStringList{"key", "--delay", "30"} + keys.split(' ')));
        QTRY_COMPARE(form->re1->Text(), typed);
    }

    void mappedKeysSearchThePashtoList()
    {
        form->TntRadioButton2->click();
        form->re1->Clear();
        QVERIFY(xdotool({"key", "--delay", "30", "h", "f"}));
        QTRY_COMPARE(form->re1->Text(), u16(u"\u0627\u0628"));
        QCOMPARE(form->pword->ItemIndex(), 1);
    }

    void everyLayoutTypesTheWholeMap_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Moves>("moves");
        // What the key at the US Q place types with the layout in force.
        QTest::addColumn<QString>("qPlace");
        QTest::newRow("us") << "us" << Moves{} << "q";
        QTest::newRow("de") << "de" << Moves{{'Y', 'Z'}, {'Z', 'Y'}} << "q";
        QTest::newRow("fr") << "fr" << Moves{{'A', 'Q'}, {'Q', 'A'}, {'W', 'Z'}, {'Z', 'W'}, {'M', ';'}, {';', 'M'}}
                            << "a";
        QTest::newRow("ara") << "ara" << Moves{} << u16(u"\u0636");
        QTest::newRow("ru") << "ru" << Moves{} << u16(u"\u0439");
    }

    // The 94 entries, the extra key of 102-key keyboards, Alt and the Ctrl
    // shortcuts, on the physical keys, with the layout switched while the
    // program runs.
    void everyLayoutTypesTheWholeMap()
    {
        QFETCH(QString, layout);
        QFETCH(Moves, moves);
        QFETCH(QString, qPlace);
        QVERIFY(run("setxkbmap", {layout}));
        chooseDirection(false);
        // Qt reads the new layout when the server announces it.
        QCOMPARE(typed({QString::number(kUsQKey)}, qPlace), qPlace);

        const std::map<char, int> keycodes = usKeycodes();
        std::map<char, char> placeOf;
        for (const auto& [legend, place] : moves)
            placeOf[legend] = place;
        const auto keycodeOf = [&](std::uint16_t code) {
            const char legend = usLegendOf(code);
            return keycodes.at(placeOf.count(legend) ? placeOf.at(legend) : legend);
        };

        chooseDirection(true);
        QStringList wrong;
        for (const bool shift : {false, true}) {
            const auto& table = shift ? ShiftedKeyMap : UnshiftedKeyMap;
            // The box takes 30 characters: two runs of keys per table.
            for (std::size_t first = 0; first < table.size(); first += 24) {
                QStringList keys;
                QString expected;
                for (std::size_t i = first; i < std::min(first + 24, table.size()); ++i) {
                    const QString keycode = QString::number(keycodeOf(table[i].keyCode));
                    keys << (shift ? QStringLiteral("shift+") + keycode : keycode);
                    expected += QChar(table[i].character);
                }
                if (typed(keys, expected) == expected)
                    continue;
                // Key by key, to name every entry that goes wrong.
                for (qsizetype k = 0; k < keys.size(); ++k) {
                    const QString got = typed({keys[k]}, expected.mid(k, 1));
                    if (got != expected.mid(k, 1))
                        wrong << QStringLiteral("%1 gave [%2], not %3").arg(keys[k], hex(got), hex(expected.mid(k, 1)));
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of 94 entries wrong on %2: %3")
                                                 .arg(wrong.size())
                                                 .arg(layout, wrong.join(QStringLiteral("; ")))));

        // The extra key and H type what they type with Pashto off, and the
        // mapped letter with it on; Alt+A types nothing.
        const QStringList extra = {QString::number(kExtraKey), "shift+" + QString::number(kExtraKey)};
        const QString h = QString::number(keycodeOf('H'));
        chooseDirection(false);
        QVERIFY(press(extra + QStringList{h}));
        QTRY_COMPARE(form->re1->Text().size(), 3);
        const QString plain = form->re1->Text();
        for (const bool pashto : {false, true}) {
            chooseDirection(pashto);
            QCOMPARE(typed(extra, plain.left(2)), plain.left(2));
            const QString letter = pashto ? u16(u"\u0627") : plain.right(1);
            QCOMPARE(typed({"alt+" + QString::number(keycodeOf('A')), h}, letter), letter);
        }

        // Ctrl+A, C, V, X and Z on the keys that carry those letters here.
        const auto ctrl = [&](char letter) { return "ctrl+" + QString::number(keycodeOf(letter)); };
        chooseDirection(true);
        const QStringList hf = {QString::number(keycodeOf('H')), QString::number(keycodeOf('F'))};
        QCOMPARE(typed(hf, u16(u"\u0627\u0628")), u16(u"\u0627\u0628"));
        QVERIFY(press({ctrl('A'), ctrl('C'), "End", ctrl('V')}));
        QTRY_COMPARE(form->re1->Text(), u16(u"\u0627\u0628\u0627\u0628"));
        QVERIFY(press({ctrl('A'), ctrl('X')}));
        QTRY_COMPARE(form->re1->Text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), u16(u"\u0627\u0628\u0627\u0628"));
        QVERIFY(press({ctrl('Z')}));
        QTRY_COMPARE(form->re1->Text(), u16(u"\u0627\u0628\u0627\u0628"));
    }

    // Switched back and forth with Pashto on, the layout counts from the
    // first key after each switch: the US Y place carries Z on de, the US A
    // place carries Q on fr.
    void layoutSwitchesCountFromTheNextKey()
    {
        const std::map<char, int> keycodes = usKeycodes();
        const QStringList keys = {QString::number(keycodes.at('Y')), QString::number(keycodes.at('A'))};
        const std::pair<const char*, const char*> switches[] = {{"de", "ZA"}, {"us", "YA"}, {"fr", "YQ"},
                                                                {"de", "ZA"}, {"fr", "YQ"}, {"us", "YA"}};
        chooseDirection(true);
        for (const auto& [layout, letters] : switches) {
            QVERIFY(run("setxkbmap", {layout}));
            QString expected;
            for (const char* letter = letters; *letter != '\0'; ++letter)
                expected += QChar(*pashtoCharacterFor(static_cast<std::uint16_t>(*letter), false));
            const QString got = typed(keys, expected);
            QVERIFY2(
                got == expected,
                qPrintable(QStringLiteral("on %1 the keys gave [%2], not [%3]").arg(layout, hex(got), hex(expected))));
        }
    }

    // German ^ is a dead key on the US grave place: in Pashto it is the
    // Grave key of the map, in English it accents the next letter.
    void deadKeysStandAsideInPashto_data()
    {
        QTest::addColumn<bool>("pashto");
        QTest::addColumn<QString>("typedText");
        QTest::newRow("Pashto") << true << u16(u"\u00A0\u0634");
        QTest::newRow("English") << false << u16(u"\u00E2");
    }

    void deadKeysStandAsideInPashto()
    {
        QFETCH(bool, pashto);
        QFETCH(QString, typedText);
        QVERIFY(run("setxkbmap", {"de"}));
        chooseDirection(false);
        QCOMPARE(typed({QString::number(kUsQKey)}, "q"), QStringLiteral("q"));
        chooseDirection(pashto);
        QCOMPARE(typed({QString::number(kUsGraveKey), "38"}, typedText), typedText);
    }
};

int main(int argc, char* argv[])
{
    // CTest counts exit code 77 as skipped: without an X server there is
    // nothing to type into, which must not pass for a success.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "SKIPPED: PashtoKeysTest types through a real X server and DISPLAY is not set\n");
        return 77;
    }
    QApplication application(argc, argv);
    PashtoKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PashtoKeysTest.moc"

// Keys typed through a real X server into the running window, the road a
// user's keyboard takes: xdotool presses them, the X server and Qt's xcb
// platform turn them into key events for the search box.
#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

#include <cstdio>

#include "app/ExRichEdit.h"
#include "platform/input/FontSubstitutes.h"
#include "platform/controls/TTntListBox.h"
#include "app/Unit1.h"
#include "../app/PashtoKeysFixture.h"

using namespace varkelo;

class PashtoKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    // Runs xdotool while this program goes on handling its events.
    bool xdotool(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (process.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            QTest::qWait(10);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is not installed (scripts/install-deps.sh installs it)");
        installFontSubstitutes();
        form = std::make_unique<TForm1>(pashtoKeysFixture());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // No window manager under Xvfb: give the window the input focus directly.
        QVERIFY(xdotool({"windowfocus", "--sync", QString::number(form->winId())}));
        QTRY_VERIFY(form->isActiveWindow());
    }

    void cleanupTestCase() { form.reset(); }

    void keysTypeIntoTheSearchBox_data()
    {
        QTest::addColumn<bool>("pashto");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("top-row digits") << true << "1 2 0" << u16(u"\u06F1\u06F2\u06F0");
        QTest::newRow("shifted digits") << true << "shift+1 shift+2 shift+9" << u16(u"!\u2018(");
        QTest::newRow("letters") << true << "h f a" << u16(u"\u0627\u0628\u0634");
        QTest::newRow("letters with Shift") << true << "shift+a shift+n shift+b" << u16(u"\u069A\u0689\u200C");
        QTest::newRow("letters with Caps Lock") << true << "Caps_Lock a shift+a Caps_Lock"
                                                << u16(u"\u0634\u069A");
        QTest::newRow("punctuation") << true << "semicolon shift+semicolon shift+comma shift+apostrophe shift+slash"
                                     << u16(u"\u06A9:\u060C\u061B\u061F");
        QTest::newRow("grave and minus") << true << "grave minus shift+grave" << u16(u"\u00A0\u017E\u00F7");
        QTest::newRow("space and backspace") << true << "h space f BackSpace" << u16(u"\u0627 ");
        QTest::newRow("keypad 1 against top-row 1") << true << "KP_1 1" << u16(u"1\u06F1");
        QTest::newRow("English: plain keys") << false << "a shift+a semicolon 1 grave" << "aA;1`";
        QTest::newRow("English: Caps Lock") << false << "Caps_Lock a shift+a Caps_Lock" << "Aa";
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

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "platform/controls/TTntListBox.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TTntRichEdit.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"
#include "PashtoKeysFixture.h"

using namespace varkelo;

namespace {

// One key press and release as the platform delivers it: the key as the
// layout names it, the modifiers and the text it produced.
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QTest::sendKeyEvent(QTest::Press, widget, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, key, text, modifiers);
}

struct TypedState {
    QString text;
    int anchor;
    int position;
};

TypedState stateOf(const QTextEdit& box)
{
    return {box.toPlainText(), box.textCursor().anchor(), box.textCursor().position()};
}

// The physical edge the box's first line keeps to.
bool textStandsRight(const TExRichEdit& box)
{
    const QTextBlock block = box.document()->begin();
    const QRectF line = block.layout()->lineAt(0).naturalTextRect();
    return line.left() > box.viewport()->width() / 2;
}

}  // namespace

Q_DECLARE_METATYPE(Qt::Key)

class PashtoInputTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    void toPashto() { form->TntRadioButton2->click(); }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void init()
    {
        form = std::make_unique<TForm1>(pashtoKeysFixture());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->re1->SetFocus();
    }

    void cleanup() { form.reset(); }

    void startsAsAPlainLeftToRightBox()
    {
        TExRichEdit& box = *form->re1;
        QVERIFY(!box.Pashto());
        QCOMPARE(box.LastKeyCode(), 0);
        QVERIFY(!box.ShiftDown() && !box.CtrlDown());
        QCOMPARE(box.DefaultFontName(), QString("Verdana"));
        QCOMPARE(box.DefaultFontSize(), 8);
        QCOMPARE(box.MaxLength(), 30);
        QCOMPARE(box.layoutDirection(), Qt::LeftToRight);
        press(&box, Qt::Key_A, Qt::NoModifier, "a");
        QCOMPARE(box.Text(), QString("a"));
    }

    void mappedKeysTypeTheirEntry_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("produced");
        QTest::addColumn<QString>("typed");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("A") << Qt::Key_A << none << "a" << u16(u"\u0634");
        QTest::newRow("Shift+A") << Qt::Key_A << shift << "A" << u16(u"\u069A");
        QTest::newRow("A, Caps Lock on") << Qt::Key_A << none << "A" << u16(u"\u0634");
        QTest::newRow("Shift+A, Caps Lock on") << Qt::Key_A << shift << "a" << u16(u"\u069A");
        QTest::newRow("Shift+B") << Qt::Key_B << shift << "B" << u16(u"\u200C");
        QTest::newRow("Shift+E") << Qt::Key_E << shift << "E" << u16(u"\u064D");
        QTest::newRow("top-row 1") << Qt::Key_1 << none << "1" << u16(u"\u06F1");
        QTest::newRow("Shift+1") << Qt::Key_Exclam << shift << "!"
                                 << "!";
        QTest::newRow("Shift+2") << Qt::Key_At << shift << "@" << u16(u"\u2018");
        QTest::newRow("semicolon") << Qt::Key_Semicolon << none << ";" << u16(u"\u06A9");
        QTest::newRow("colon") << Qt::Key_Colon << shift << ":"
                               << ":";
        QTest::newRow("minus") << Qt::Key_Minus << none << "-" << u16(u"\u017E");
        QTest::newRow("underscore") << Qt::Key_Underscore << shift << "_" << u16(u"\u0640");
        QTest::newRow("grave") << Qt::Key_QuoteLeft << none << "`" << u16(u"\u00A0");
        QTest::newRow("tilde") << Qt::Key_AsciiTilde << shift << "~" << u16(u"\u00F7");
        QTest::newRow("apostrophe") << Qt::Key_Apostrophe << none << "'" << u16(u"\u06AB");
        QTest::newRow("Shift+8") << Qt::Key_Asterisk << shift << "*" << u16(u"\u00BB");
        QTest::newRow("keypad 1") << Qt::Key_1 << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1"
                                  << "1";
        QTest::newRow("keypad minus") << Qt::Key_Minus << Qt::KeyboardModifiers(Qt::KeypadModifier) << "-"
                                      << "-";
        QTest::newRow("keypad asterisk") << Qt::Key_Asterisk << Qt::KeyboardModifiers(Qt::KeypadModifier) << "*"
                                         << "*";
        QTest::newRow("space") << Qt::Key_Space << none << " "
                               << " ";
    }

    void mappedKeysTypeTheirEntry()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, produced);
        QFETCH(QString, typed);
        toPashto();
        press(form->re1, key, modifiers, produced);
        QCOMPARE(form->re1->Text(), typed);
        QCOMPARE(form->re1->textCursor().position(), typed.size());
    }

    // Keys that must act exactly as in the box with Pashto off.
    void otherKeysActAsInAPlainBox_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("produced");
        QTest::newRow("Backspace") << Qt::Key_Backspace << Qt::KeyboardModifiers() << "\b";
        QTest::newRow("Ctrl+A") << Qt::Key_A << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x01";
        QTest::newRow("Ctrl+Shift+Left") << Qt::Key_Left << (Qt::ControlModifier | Qt::ShiftModifier) << "";
        QTest::newRow("AltGr as Ctrl+Alt") << Qt::Key_At << (Qt::ControlModifier | Qt::AltModifier) << "@";
        QTest::newRow("AltGr as group switch") << Qt::Key_At << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "@";
        QTest::newRow("Alt+H") << Qt::Key_H << Qt::KeyboardModifiers(Qt::AltModifier) << "h";
        QTest::newRow("Alt+Shift+H") << Qt::Key_H << (Qt::AltModifier | Qt::ShiftModifier) << "H";
        QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers() << "\t";
        QTest::newRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers() << "\x1b";
        QTest::newRow("keypad 5") << Qt::Key_5 << Qt::KeyboardModifiers(Qt::KeypadModifier) << "5";
        QTest::newRow("keypad slash") << Qt::Key_Slash << Qt::KeyboardModifiers(Qt::KeypadModifier) << "/";
        QTest::newRow("keypad period") << Qt::Key_Period << Qt::KeyboardModifiers(Qt::KeypadModifier) << ".";
        QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers() << "\r";
    }

    void otherKeysActAsInAPlainBox()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, produced);
        TExRichEdit plain;
        plain.SetMaxLength(30);
        plain.show();
        TExRichEdit pashto;
        pashto.SetMaxLength(30);
        pashto.SetPashto(true);
        pashto.show();
        for (TExRichEdit* box : {&plain, &pashto}) {
            box->insertPlainText("xyz");
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(2);
            box->setTextCursor(cursor);
            press(box, key, modifiers, produced);
        }
        QCOMPARE(pashto.Text(), plain.Text());
        QCOMPARE(pashto.textCursor().anchor(), plain.textCursor().anchor());
        QCOMPARE(pashto.textCursor().position(), plain.textCursor().position());
    }

    void theRecordIsMadeBeforeOnKeyDownRuns_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("produced");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<bool>("shiftDown");
        QTest::addColumn<bool>("ctrlDown");
        QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers() << "\r" << 0x0D << false << false;
        QTest::newRow("Shift+Down") << Qt::Key_Down << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << 0x28 << true
                                    << false;
        QTest::newRow("Ctrl+Up") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << 0x26 << false
                                 << true;
        QTest::newRow("colon") << Qt::Key_Colon << Qt::KeyboardModifiers(Qt::ShiftModifier) << ":" << 0xBA << true
                               << false;
        QTest::newRow("Shift+9") << Qt::Key_ParenLeft << Qt::KeyboardModifiers(Qt::ShiftModifier) << "(" << 0x39 << true
                                 << false;
        QTest::newRow("brace") << Qt::Key_BraceRight << Qt::KeyboardModifiers(Qt::ShiftModifier) << "}" << 0xDD << true
                               << false;
        QTest::newRow("keypad 1") << Qt::Key_1 << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1" << 0x61 << false
                                  << false;
        QTest::newRow("AltGr") << Qt::Key_At << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "@" << 0x32 << false
                               << true;
    }

    void theRecordIsMadeBeforeOnKeyDownRuns()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, produced);
        QFETCH(int, keyCode);
        QFETCH(bool, shiftDown);
        QFETCH(bool, ctrlDown);
        // Both directions record; the window's own OnKeyDown consumes Enter, Up and Down.
        for (const bool pashto : {false, true}) {
            TExRichEdit box;
            box.SetPashto(pashto);
            int seenByHandler = -1;
            // Modifier keys arrive as key-downs of their own first.
            box.OnKeyDown = [&](std::uint16_t& code, Qt::KeyboardModifiers) {
                if (code != keyCode)
                    return;
                seenByHandler = box.LastKeyCode();
                if (code == 0x0D || code == 0x26 || code == 0x28)
                    code = 0;
            };
            press(&box, key, modifiers, produced);
            QCOMPARE(seenByHandler, keyCode);
            QCOMPARE(int(box.LastKeyCode()), keyCode);
            QCOMPARE(box.ShiftDown(), shiftDown);
            QCOMPARE(box.CtrlDown(), ctrlDown);
        }
    }

    void altCombinationsLeaveTheRecordAlone()
    {
        toPashto();
        TExRichEdit& box = *form->re1;
        press(&box, Qt::Key_A, Qt::ShiftModifier, "A");
        press(&box, Qt::Key_H, Qt::AltModifier, "h");
        QCOMPARE(box.LastKeyCode(), 0x41);
        QVERIFY(box.ShiftDown());
        QCOMPARE(box.Text().count(QChar(0x069A)), 1);
    }

    void aSelectionIsReplacedByOneMappedCharacter()
    {
        toPashto();
        TExRichEdit& box = *form->re1;
        box.insertPlainText(u16(u"\u0628\u0644\u0647\u0627"));
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        press(&box, Qt::Key_N, Qt::ShiftModifier, "N");
        QCOMPARE(box.Text(), u16(u"\u0628\u0689\u0627"));
        QVERIFY(!box.textCursor().hasSelection());
        QCOMPARE(box.textCursor().position(), 2);
    }

    void eachMappedKeySearchesOnce()
    {
        toPashto();
        QSignalSpy changes(form->re1, &TRichEdit98::changed);
        press(form->re1, Qt::Key_H, Qt::NoModifier, "h");
        QCOMPARE(changes.count(), 1);
        QCOMPARE(form->pword->ItemIndex(), 0);
        QCOMPARE(form->reMean->document()->findBlockByNumber(1).text(), u16(u"\u0627"));
        press(form->re1, Qt::Key_F, Qt::NoModifier, "f");
        QCOMPARE(changes.count(), 2);
        QCOMPARE(form->pword->ItemIndex(), 1);
        // The non-joiner is text in the box, but the search ignores it.
        press(form->re1, Qt::Key_B, Qt::ShiftModifier, "B");
        QCOMPARE(changes.count(), 3);
        QCOMPARE(form->re1->Text(), u16(u"\u0627\u0628\u200C"));
        QCOMPARE(form->pword->ItemIndex(), 1);
        QCOMPARE(form->eword->ItemIndex(), -1);
    }

    void aHeldKeyTypesOncePerRepeat()
    {
        toPashto();
        QSignalSpy changes(form->re1, &TRichEdit98::changed);
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, "h", repeat > 0);
            QApplication::sendEvent(form->re1, &event);
        }
        QCOMPARE(form->re1->Text(), u16(u"\u0627\u0627\u0627"));
        QCOMPARE(changes.count(), 3);
    }

    void directionSwitchSetsTheBox_data()
    {
        QTest::addColumn<bool>("toPashto");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("typedA");
        QTest::newRow("Pashto to English") << true << "PashtoReshad" << 12 << Qt::RightToLeft << u16(u"\u0634");
        QTest::newRow("back to English to Pashto") << false << "Verdana" << 8 << Qt::LeftToRight << "a";
    }

    void directionSwitchSetsTheBox()
    {
        QFETCH(bool, toPashto);
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, typedA);
        TExRichEdit& box = *form->re1;
        press(&box, Qt::Key_H, Qt::NoModifier, "h");
        form->TntRadioButton2->click();
        if (!toPashto) {
            press(&box, Qt::Key_H, Qt::NoModifier, "h");
            form->TntRadioButton1->click();
        }

        QVERIFY(box.Text().isEmpty());
        QVERIFY(box.hasFocus());
        QCOMPARE(form->pashtoToEnglish, toPashto);
        QCOMPARE(box.Pashto(), toPashto);
        QCOMPARE(form->pnl1->layoutDirection(), direction);
        QCOMPARE(box.layoutDirection(), direction);
        QCOMPARE(box.DefaultFontName(), family);
        QCOMPARE(box.DefaultFontSize(), points);
        QCOMPARE(box.SelAttributes().Name(), family);
        QCOMPARE(box.SelAttributes().Size(), points);

        press(&box, Qt::Key_A, Qt::NoModifier, "a");
        QCOMPARE(box.Text(), typedA);
        const QTextBlock block = box.document()->begin();
        const QTextCharFormat first = block.begin().fragment().charFormat();
        QCOMPARE(varkelo::namedFamily(first), family);
        QCOMPARE(first.fontPointSize(), qreal(points));
        QCOMPARE(block.textDirection(), direction);
        // The first line keeps to the start edge of its reading order.
        QCOMPARE(textStandsRight(box), toPashto);
    }

    void undoTakesBackAMappedInsertionAsATypedOne()
    {
        TExRichEdit& box = *form->re1;
        press(&box, Qt::Key_H, Qt::NoModifier, "h");
        press(&box, Qt::Key_F, Qt::NoModifier, "f");
        press(&box, Qt::Key_Z, Qt::ControlModifier, "\x1a");
        const TypedState typedUndone = stateOf(box);

        toPashto();
        press(&box, Qt::Key_H, Qt::NoModifier, "h");
        press(&box, Qt::Key_F, Qt::NoModifier, "f");
        QCOMPARE(box.Text(), u16(u"\u0627\u0628"));
        press(&box, Qt::Key_Z, Qt::ControlModifier, "\x1a");
        const TypedState mappedUndone = stateOf(box);
        QCOMPARE(mappedUndone.text.size(), typedUndone.text.size());
        QCOMPARE(mappedUndone.position, typedUndone.position);
        QVERIFY(u16(u"\u0627\u0628").startsWith(mappedUndone.text));
        QCOMPARE(form->pword->ItemIndex(), mappedUndone.text.isEmpty() ? 1 : 0);

        box.redo();
        QCOMPARE(box.Text(), u16(u"\u0627\u0628"));

        // A mapped key over a selection undoes back to the selected text.
        box.selectAll();
        press(&box, Qt::Key_N, Qt::NoModifier, "n");
        QCOMPARE(box.Text(), u16(u"\u062F"));
        QCOMPARE(form->pword->ItemIndex(), -1);
        press(&box, Qt::Key_Z, Qt::ControlModifier, "\x1a");
        QCOMPARE(box.Text(), u16(u"\u0627\u0628"));
        QCOMPARE(form->pword->ItemIndex(), 1);
    }

    void theBoxHoldsAtMostThirtyCharacters()
    {
        toPashto();
        TExRichEdit& box = *form->re1;
        QSignalSpy changes(&box, &TRichEdit98::changed);
        for (int i = 0; i < 31; ++i)
            press(&box, Qt::Key_H, Qt::NoModifier, "h");
        QCOMPARE(box.Text(), QString(30, QChar(0x0627)));
        QCOMPARE(changes.count(), 30);
        // Unmapped keys are refused the same way.
        press(&box, Qt::Key_Space, Qt::NoModifier, " ");
        press(&box, Qt::Key_1, Qt::KeypadModifier, "1");
        QCOMPARE(box.Text().size(), 30);
        // A selected character makes room for exactly one.
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(29, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        press(&box, Qt::Key_F, Qt::NoModifier, "f");
        QCOMPARE(box.Text(), QString(29, QChar(0x0627)) + QChar(0x0628));
        QCOMPARE(changes.count(), 31);
    }

    void pastedTextGoesInUnmapped_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("Latin letters and punctuation") << "ha;1`-"
                                                       << "ha;1`-";
        QTest::newRow("up to the first line break") << "hf\nnext"
                                                    << "hf";
        QTest::newRow("Pashto") << u16(u"\u0627\u0628\u0644") << u16(u"\u0627\u0628\u0644");
        QTest::newRow("address stays plain text") << "www.example.com"
                                                  << "www.example.com";
        const QChar loneHigh(char16_t(0xD800));
        const QString replacement = u16(u"\uFFFD");
        QTest::newRow("lone surrogate before a line break")
            << QString("hf") + loneHigh + "\nnext" << QString("hf") + replacement;
        QTest::newRow("noncharacter before a line break") << u16(u"h\uFDD0\nnext") << "h" + replacement;
        QTest::newRow("paragraph separator") << u16(u"hf\u2029next") << "hf";
        QTest::newRow("line separator") << u16(u"hf\u2028next") << "hf";
        QTest::newRow("next line") << u16(u"hf\u0085next") << "hf";
        QTest::newRow("vertical tab") << "hf\vnext"
                                      << "hf";
        QTest::newRow("form feed") << "hf\fnext"
                                   << "hf";
        QTest::newRow("carriage return alone") << "hf\rnext"
                                               << "hf";
        QTest::newRow("character beyond the plane cut whole at the limit")
            << QString(29, 'h') + u16(u"\U0001F600") << QString(29, 'h');
    }

    void pastedTextGoesInUnmapped()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, pasted);
        toPashto();
        QApplication::clipboard()->setText(clipboard);
        press(form->re1, Qt::Key_V, Qt::ControlModifier, "\x16");
        QCOMPARE(form->re1->Text(), pasted);
        QCOMPARE(form->re1->document()->blockCount(), 1);
        QVERIFY(!form->re1->document()->begin().begin().fragment().charFormat().isAnchor());
    }
};

QTEST_MAIN(PashtoInputTest)
#include "PashtoInputTest.moc"

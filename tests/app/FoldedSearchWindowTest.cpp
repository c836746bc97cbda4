#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QtTest>

#include "platform/controls/TTntListBox.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TTntRichEdit.h"
#include "platform/text/Utf16Text.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"

using namespace varkelo;

namespace {

// Headwords written with letters no key types (ی, ô, ’), each after a
// neighbour that the search used to stop at instead.
Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"Costa Rica", u"C\u00F4te d\u2019Ivoire", u"Curacao"};
    d.pmean = {u"\u06A9\u0627\u0633\u062A\u0627\u0631\u06CC\u06A9\u0627",
               u"\u0622\u06CC\u0648\u0631\u06CC \u06A9\u0648\u067C", u"\u06A9\u0648\u0631\u0627\u06A9\u0627\u0648"};
    d.pword = {u"\u0627\u062A\u0631\u0634", u"\u0627\u062A\u0631\u06CC\u0634", u"\u0628\u0644\u0627",
               u"\u0628\u0644\u06CC\u0632", u"\u0628\u064E\u0644\u0644"};
    d.emean = {u"Atrash", u"Austria", u"vampire", u"Belize", u"a made-up word with a vowel sign"};
    return d;
}

// One key press and release as the platform delivers it.
void press(QWidget* widget, Qt::Key key, const QString& text)
{
    QTest::sendKeyEvent(QTest::Press, widget, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, text, Qt::NoModifier);
}

}  // namespace

class FoldedSearchWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    QString panelLine(int n) const { return form->reMean->document()->findBlockByNumber(n - 1).text(); }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void init()
    {
        form = std::make_unique<TForm1>(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->re1->SetFocus();
    }

    void cleanup() { form.reset(); }

    // The keys type ي where the headwords hold ی: H J V D A is اتريش, F G D C
    // is بليز. Each selects its headword and shows it as stored.
    void pashtoTypedThroughTheKeyMapFindsFarsiYeh_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("row");
        QTest::newRow("Austria") << "hjvda" << 1;
        QTest::newRow("Belize") << "fgdc" << 3;
    }

    void pashtoTypedThroughTheKeyMapFindsFarsiYeh()
    {
        QFETCH(QString, keys);
        QFETCH(int, row);
        form->TntRadioButton2->click();
        for (const QChar letter : keys)
            press(form->re1, static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - u'a')), letter);
        QVERIFY(!form->re1->Text().contains(QChar(0x06CC)));
        QCOMPARE(form->pword->ItemIndex(), row);
        QCOMPARE(panelLine(2), toQString(fixture().pword[row]));
        QCOMPARE(panelLine(5), toQString(fixture().emean[row]));
    }

    void asciiTypedFindsTheTypographicHeadword()
    {
        QTest::keyClicks(form->re1, "cote d'i");
        QCOMPARE(form->eword->ItemIndex(), 1);
        QCOMPARE(panelLine(2), QString::fromUtf16(u"C\u00F4te d\u2019Ivoire"));
    }

    // Vowel signs alone ask for nothing, as an empty box does: the selection
    // and the panel stay.
    void marksAloneChangeNothing()
    {
        form->TntRadioButton2->click();
        press(form->re1, Qt::Key_F, "f");
        QCOMPARE(form->pword->ItemIndex(), 2);
        const QString panel = form->reMean->toHtml();
        QTest::keyClick(form->re1, Qt::Key_Backspace);
        form->re1->insertPlainText(QString::fromUtf16(u"\u064E"));
        QCOMPARE(form->pword->ItemIndex(), 2);
        QCOMPARE(form->reMean->toHtml(), panel);
    }

    // Only the search folds: the list, the panel and Copy give the entry
    // exactly as supplied.
    void storedTextNeverChanges()
    {
        QTest::keyClicks(form->re1, "cote");
        const QString stored = QString::fromUtf16(u"C\u00F4te d\u2019Ivoire");
        QCOMPARE(form->eword->model()->index(1, 0).data().toString(), stored);
        QCOMPARE(panelLine(2), stored);
        form->TntButton1->click();
        QVERIFY(QApplication::clipboard()->mimeData()->text().contains(stored));
        form->TntRadioButton2->click();
        press(form->re1, Qt::Key_F, "f");
        press(form->re1, Qt::Key_G, "g");
        press(form->re1, Qt::Key_G, "g");
        QCOMPARE(form->pword->ItemIndex(), 4);
        QCOMPARE(panelLine(2), toQString(fixture().pword[4]));
    }
};

QTEST_MAIN(FoldedSearchWindowTest)
#include "FoldedSearchWindowTest.moc"

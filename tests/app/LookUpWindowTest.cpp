// A look-up from outside the window (another start of the program, the
// global shortcut) against what a user gets by clicking and typing.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QtTest>

#include "core/InstanceRequest.h"
#include "platform/controls/TTntListBox.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TTntRichEdit.h"
#include "app/ExRichEdit.h"
#include "app/LookupRequests.h"
#include "app/Unit1.h"
#include "app/Unit2.h"

using namespace varkelo;

namespace {

// Stored order puts a longer match first ("Teat" before "Tea", "ابلول"
// before "ابل"), so the first match by the search's own rule shows.
Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"Sharp", u"Teat", u"Tea", u"Water", u"go", u"nation"};
    d.pmean = {u"\u062A\u06D0\u0631\u0647", u"\u062A\u064A",       u"\u0686\u0627\u06CC",
               u"\u0627\u0648\u0628\u0647", u"\u062A\u0644\u0644", u"\u0645\u0644\u062A"};
    d.pword = {u"\u0627\u0628\u0644\u0648\u0644",
               u"\u0627\u0628\u0644",
               u"\u069A\u0647",
               u"\u06AB",
               u"\u06A9\u0648\u0631",
               u"\u069A\u0681\u0647"};
    d.emean = {u"to boil", u"boil", u"good", u"the letter gaf", u"house", u"woman"};
    return d;
}

// What the window shows, as a user sees it.
struct Shown {
    bool pashto;
    QString box;
    QString boxFont;
    int englishRow;
    int pashtoRow;
    QString panel;
    QString description;
    bool operator==(const Shown&) const = default;
};

QString describe(const Shown& s)
{
    return QStringLiteral("pashto %1 box '%2' (%3) rows %4/%5 panel '%6'")
        .arg(s.pashto)
        .arg(s.box, s.boxFont)
        .arg(s.englishRow)
        .arg(s.pashtoRow)
        .arg(s.panel);
}

Shown shownBy(TForm1& form)
{
    QStringList panel;
    for (QTextBlock b = form.reMean->document()->begin(); b.isValid(); b = b.next())
        panel << b.text();
    return {form.pashtoToEnglish,
            form.re1->Text(),
            form.re1->currentCharFormat().font().family(),
            form.eword->ItemIndex(),
            form.pword->ItemIndex(),
            panel.join('|'),
            form.re1->accessibleDescription()};
}

}  // namespace

class LookUpWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    // A look-up from the command line as it travels: built and cleaned by
    // the sender, obeyed by the window's requests.
    void lookUp(const QString& text)
    {
        StartRequest start;
        start.lookup = StartRequest::LookupKind::Text;
        start.text = text.toStdString();
        auto* requests = new LookupRequests(*form);
        requests->Obey(startInstanceRequest(start, {}, TForm1::kSearchLength));
    }

    // The user's way: the direction's button, then the word pasted into the box.
    Shown byHand(bool pashto, const QString& word)
    {
        TForm1 hand(fixture());
        if (!QTest::qWaitForWindowExposed(&hand))
            return {};
        QTest::mouseClick(pashto ? hand.TntRadioButton2 : hand.TntRadioButton1, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(word);
        QTest::keyClick(hand.re1, Qt::Key_V, Qt::ControlModifier);
        return shownBy(hand);
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void init()
    {
        form = std::make_unique<TForm1>(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void looksUpAsAUserWould_data()
    {
        QTest::addColumn<bool>("startInPashto");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pashto");
        QTest::addColumn<QString>("word");
        QTest::newRow("English word") << false << "tea" << false << "tea";
        QTest::newRow("English word from the Pashto direction") << true << "Water" << false << "Water";
        QTest::newRow("Pashto word switches the direction")
            << false << "\u0627\u0628\u0644" << true << "\u0627\u0628\u0644";
        QTest::newRow("Pashto word in the Pashto direction") << true << "\u069A\u0647" << true << "\u069A\u0647";
        QTest::newRow("selection with quotes, marks and a second line")
            << false << "\u200F\u00AB\u0627\u0628\u0644\u00BB\u060C\u200F\nsecond line" << true << "\u0627\u0628\u0644";
        QTest::newRow("sentence punctuation and a tab") << true << "\t\"Sharp.\"  " << false << "Sharp";
        QTest::newRow("NUL inside becomes a space")
            << false << QStringLiteral("qu") + QChar(0) + "a" << false << "qu a";
        QTest::newRow("cut to the box's limit") << false << QString(40, 'q') << false << QString(30, 'q');
        QTest::newRow("English plural in its dictionary form") << false << "nations" << false << "nation";
        QTest::newRow("English irregular past in its dictionary form") << false << "went" << false << "go";
        QTest::newRow("Pashto plural in its dictionary form")
            << false << "\u06A9\u0648\u0631\u0648\u0646\u0647" << true << "\u06A9\u0648\u0631";
        QTest::newRow("Pashto feminine plural in its dictionary form")
            << false << "\u069A\u0681\u06D0" << true << "\u069A\u0681\u0647";
        QTest::newRow("the longest beginning that finds an entry") << false << "Teapots" << false << "Tea";
        QTest::newRow("nothing found: as typed") << false << "zebra" << false << "zebra";
    }

    // Same state as by hand, so the direction's fonts, the key map's
    // bypass and the first match by the search's rule all show.
    void looksUpAsAUserWould()
    {
        QFETCH(bool, startInPashto);
        QFETCH(QString, text);
        QFETCH(bool, pashto);
        QFETCH(QString, word);
        if (startInPashto)
            QTest::mouseClick(form->TntRadioButton2, Qt::LeftButton);
        form->hide();
        lookUp(text);
        QVERIFY(form->isVisible());
        // Whether the window comes to the front is the desktop tests' to see.
        QCOMPARE(form->focusWidget(), form->re1);
        QCOMPARE(form->re1->Text(), word);
        QCOMPARE(form->TntRadioButton2->isChecked(), pashto);
        const Shown got = shownBy(*form);
        const Shown expected = byHand(pashto, word);
        QVERIFY2(got == expected, qPrintable(describe(got) + " instead of " + describe(expected)));
    }

    void pashtoWordShowsItsFirstMatch()
    {
        lookUp(QStringLiteral("\u0627\u0628\u0644"));
        QCOMPARE(form->pword->ItemIndex(), 0);
        QCOMPARE(form->re1->accessibleDescription(), QStringLiteral("\u0627\u0628\u0644\u0648\u0644: to boil"));
    }

    // The user moved on in the list; the same word again shows its first match again.
    void sameWordAgainSearchesAgain()
    {
        lookUp(QStringLiteral("tea"));
        QCOMPARE(form->eword->ItemIndex(), 1);
        form->eword->SetItemIndex(3);
        form->getEMean(3);
        lookUp(QStringLiteral("tea"));
        QCOMPARE(form->eword->ItemIndex(), 1);
        QCOMPARE(form->re1->accessibleDescription(), QStringLiteral("Teat: \u062A\u064A"));
    }

    void textOfNothingOnlyShowsTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces and line breaks") << "   \n\t  ";
        QTest::newRow("bidi marks only") << "\u200F\u200E\u202B\u2069";
        QTest::newRow("punctuation only") << "\u00AB...\u00BB";
    }

    void textOfNothingOnlyShowsTheWindow()
    {
        QFETCH(QString, text);
        QTest::keyClicks(form->re1, QStringLiteral("sha"));
        const Shown before = shownBy(*form);
        form->hide();
        lookUp(text);
        QVERIFY(form->isVisible());
        // Whether the window comes to the front is the desktop tests' to see.
        QCOMPARE(form->focusWidget(), form->re1);
        QVERIFY(shownBy(*form) == before);
    }

    void mebibyteOfTextIsCut()
    {
        const QString huge = QStringLiteral("water ") + QString(1 << 20, QChar(u'\u069A'));
        lookUp(huge);
        QCOMPARE(form->re1->Text().size(), TForm1::kSearchLength);
        QVERIFY(form->pashtoToEnglish);
    }

    void mainWindowComesOverTheHelpWindow()
    {
        QTest::mouseClick(form->TntButton2, Qt::LeftButton);
        QVERIFY(form->frmHelp->isVisible());
        form->frmHelp->activateWindow();
        QTRY_VERIFY(form->frmHelp->isActiveWindow());
        lookUp(QStringLiteral("sharp"));
        QVERIFY(form->frmHelp->isVisible());
        QTRY_VERIFY(form->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), form->re1);
        QCOMPARE(form->eword->ItemIndex(), 0);
    }

    // The selection's text (the clipboard here, as offscreen has no primary
    // selection) is read once the window is up.
    void selectionRequestLooksUpTheSelection()
    {
        auto* requests = new LookupRequests(*form);
        QGuiApplication::clipboard()->setText(QStringLiteral("  Water,\nand more"));
        form->hide();
        requests->Obey({InstanceVerb::LookupSelection, {}, {}});
        QVERIFY(form->isVisible());
        QTRY_COMPARE(form->re1->Text(), QStringLiteral("Water"));
        QCOMPARE(form->eword->ItemIndex(), 3);
    }

    void requestsOfOtherVerbs()
    {
        auto* requests = new LookupRequests(*form);
        form->hide();
        requests->Obey({InstanceVerb::Startup, {}, {}});
        QVERIFY(!form->isVisible());
        requests->Obey({InstanceVerb::Show, {}, {}});
        QVERIFY(form->isVisible());
        QVERIFY(form->re1->Text().isEmpty());
        requests->Obey({InstanceVerb::Lookup, "\xDA\x9A\xD9\x87", {}});
        QCOMPARE(form->re1->Text(), QStringLiteral("\u069A\u0647"));
    }

    // Only a peer that is not a start of ours sends more than the box holds.
    void aLookupLongerThanTheBoxIsRefused()
    {
        auto* requests = new LookupRequests(*form);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused: the search box holds 30")));
        requests->Obey({InstanceVerb::Lookup, std::string(TForm1::kSearchLength + 1, 'q'), {}});
        QVERIFY(form->re1->Text().isEmpty());
        requests->Obey({InstanceVerb::Lookup, std::string(TForm1::kSearchLength, 'q'), {}});
        QCOMPARE(form->re1->Text(), QString(TForm1::kSearchLength, QLatin1Char('q')));
    }
};

QTEST_MAIN(LookUpWindowTest)
#include "LookUpWindowTest.moc"

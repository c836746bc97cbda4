#include <QAbstractItemModelTester>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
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

// A small dictionary that shows each rule: stored order that is not
// alphabetical, duplicates, trailing blanks, an empty meaning.
Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"A",       u"Clinical",     u"Sharp",  u"Teat", u"But", u"But",
               u"prefer ", u"Preferential", u"Sender", u"Tea",  u"Zyme"};
    d.pmean = {u"\u0627\u0644\u0641",
               u"\u06A9\u0644\u06CC\u0646\u06CC\u06A9\u064A",
               u"\u062A\u06D0\u0631\u0647",
               u"\u062A\u064A",
               u"\u0645\u06AB\u0631",
               u"\u062E\u0648 ",
               u"\u063A\u0648\u0631\u0647 ",
               u"\u063A\u0648\u0631\u0647\u0648\u0627\u0644\u06CC",
               u"",
               u"\u0686\u0627\u06CC",
               u"\u0627\u0646\u0632\u0627\u06CC\u0645"};
    d.pword = {u"\u0627", u"\u0627\u0628\u0644", u"\u0627\u0628\u0644 ", u"\u0628\u0644\u0647", u"\u06AB"};
    d.emean = {u"THE FIRST LETTER OF THE PASHTO ALPHABET", u"bare, bared feet ", u"bare, barefooted, unshod", u"yes",
               u"the letter gaf"};
    return d;
}

}  // namespace

class WindowSearchTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    QStringList panelLines() const
    {
        QStringList lines;
        for (QTextBlock b = form->reMean->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        return lines;
    }

    QTextBlock panelLine(int n) const { return form->reMean->document()->findBlockByNumber(n - 1); }

    void type(const QString& text) { QTest::keyClicks(form->re1, text); }

    void clickRow(TTntListBox* list, int row)
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void init()
    {
        form = std::make_unique<TForm1>(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->re1->SetFocus();
    }

    void cleanup() { form.reset(); }

    void startsEnglishToPashtoWithNothingSelected()
    {
        QVERIFY(!form->pashtoToEnglish);
        QVERIFY(form->TntRadioButton1->isChecked());
        QCOMPARE(form->eword->ItemIndex(), -1);
        QCOMPARE(form->pword->ItemIndex(), -1);
        QVERIFY(form->reMean->toPlainText().isEmpty());
        QCOMPARE(form->eword->Count(), 11);
        QCOMPARE(form->pword->Count(), 5);
    }

    // The lists' rows answer the model rules, an index for each entry and
    // none past either end, in another column or below a row.
    void listRowsKeepTheModelRules()
    {
        for (const TTntListBox* list : {form->eword, form->pword}) {
            const QAbstractItemModel* model = list->model();
            QAbstractItemModelTester tester(const_cast<QAbstractItemModel*>(model),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            const int last = model->rowCount() - 1;
            QCOMPARE(model->index(last, 0).row(), last);
            QCOMPARE(model->index(0, 0).data().toString(),
                     list == form->eword ? QStringLiteral("A") : QStringLiteral(u"\u0627"));
            for (const QModelIndex& outside : {model->index(-1, 0), model->index(last + 1, 0), model->index(0, 1),
                                               model->index(0, 0, model->index(0, 0))})
                QVERIFY(!outside.isValid());
        }
    }

    // The Pashto font's stand-in must itself hold every Pashto letter; the
    // English ones may lean on fallback for Pashto, but never draw boxes.
    void namedFontsShowEveryPashtoLetter_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("ownGlyphs");
        QTest::newRow("PashtoReshad") << "PashtoReshad" << true;
        QTest::newRow("Verdana") << "Verdana" << false;
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << false;
    }

    void namedFontsShowEveryPashtoLetter()
    {
        QFETCH(QString, family);
        QFETCH(bool, ownGlyphs);
        const QFont font(family);
        const QRawFont primary = QRawFont::fromFont(font);
        const QFontMetrics withFallback(font);
        for (char32_t letter :
             {0x067C, 0x0681, 0x0685, 0x0689, 0x0693, 0x0696, 0x069A, 0x06AB, 0x06BC, 0x06CD, 0x06D0}) {
            const bool shown = ownGlyphs ? primary.supportsCharacter(letter) : withFallback.inFontUcs4(letter);
            QVERIFY2(shown, qPrintable(QString::number(letter, 16) + " missing in " + primary.familyName()));
        }
        if (!ownGlyphs) {
            for (char32_t letter : {U'a', U'\u00E0', U'\u00E7', U'\u00EF', U'\u2019'})
                QVERIFY(primary.supportsCharacter(letter));
        }
    }

    // Pashto must read as large as the English beside it: whatever family
    // stands in for PashtoReshad on this machine, its alef is at least 0.9
    // of the English stand-in's capital H, at each size the windows use.
    void pashtoStandsAsTallAsEnglish_data()
    {
        QTest::addColumn<QFont>("pashto");
        QTest::addColumn<QFont>("english");
        const auto pixels = [](const char* family, int size) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(size);
            return font;
        };
        const auto points = [](const char* family, int size) { return QFont(QString::fromLatin1(family), size); };
        QTest::newRow("13 px: direction button, Pashto help button")
            << pixels("PashtoReshad", 13) << pixels("Verdana", 13);
        QTest::newRow("16 px: Pashto headword list") << pixels("PashtoReshad", 16) << pixels("Verdana", 16);
        QTest::newRow("10 pt: Pashto help text") << points("PashtoReshad", 10) << points("Verdana", 10);
        QTest::newRow("12 pt: search box, meaning") << points("PashtoReshad", 12) << points("Verdana", 12);
        QTest::newRow("14 pt: headword") << points("PashtoReshad", 14) << points("Verdana", 14);
    }

    void pashtoStandsAsTallAsEnglish()
    {
        QFETCH(QFont, pashto);
        QFETCH(QFont, english);
        const qreal alef = QFontMetricsF(pashto).tightBoundingRect(QStringLiteral("\u0627")).height();
        const qreal capitalH = QFontMetricsF(english).tightBoundingRect(QStringLiteral("H")).height();
        QVERIFY(capitalH > 0);
        QVERIFY2(alef / capitalH >= 0.9, qPrintable(QStringLiteral("%1 alef %2 px, %3 H %4 px")
                                                        .arg(QFontInfo(pashto).family())
                                                        .arg(alef)
                                                        .arg(QFontInfo(english).family())
                                                        .arg(capitalH)));
    }

    void typingSearchesAgainAtEveryLetter()
    {
        const QList<QPair<QString, int>> steps = {{"s", 2}, {"sh", 2}, {"sha", 2}, {"shar", 2}, {"sharp", 2}};
        for (const auto& [text, row] : steps) {
            QTest::keyClick(form->re1, text.back().toLatin1());
            QCOMPARE(form->re1->Text(), text);
            QCOMPARE(form->eword->ItemIndex(), row);
        }
        QCOMPARE(panelLines(), QStringList({"", "Sharp", "", "", toQString(fixture().pmean[2]), ""}));
    }

    void firstMatchInStoredOrderWins_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::newRow("Teat before Tea") << "tea" << 3;
        QTest::newRow("case ignored") << "CLIN" << 1;
        QTest::newRow("trailing blank typed") << "prefer " << 6;
        QTest::newRow("first of duplicates") << "but" << 4;
        QTest::newRow("c finds Clinical") << "c" << 1;
    }

    void firstMatchInStoredOrderWins()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        type(typed);
        QCOMPARE(form->eword->ItemIndex(), row);
        QCOMPARE(panelLine(2).text(), toQString(fixture().eword[row]));
    }

    void noMatchClearsSelectionAndKeepsPanel()
    {
        type("zyme");
        QCOMPARE(form->eword->ItemIndex(), 10);
        type("s");
        QCOMPARE(form->eword->ItemIndex(), -1);
        QCOMPARE(panelLine(2).text(), QString("Zyme"));
        QTest::keyClick(form->re1, Qt::Key_Down);
        QCOMPARE(form->eword->ItemIndex(), 0);
        QCOMPARE(panelLine(2).text(), QString("A"));
    }

    void pashtoTextInEnglishDirectionMatchesNothing()
    {
        type("a");
        QCOMPARE(form->eword->ItemIndex(), 0);
        form->re1->insertPlainText(QString::fromUtf16(u"\u0627"));
        QCOMPARE(form->eword->ItemIndex(), -1);
        QCOMPARE(form->pword->ItemIndex(), -1);
    }

    void deletingToNothingKeepsSelectionsAndPanel()
    {
        type("but");
        const QString before = form->reMean->toHtml();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(form->re1, Qt::Key_Backspace);
        QVERIFY(form->re1->Text().isEmpty());
        QCOMPARE(form->eword->ItemIndex(), 4);
        QCOMPARE(form->reMean->toHtml(), before);
    }

    void arrowKeysFollowTheEndOfListTable()
    {
        // Nothing selected: Up does nothing, Down selects the first item.
        QTest::keyClick(form->re1, Qt::Key_Up);
        QCOMPARE(form->eword->ItemIndex(), -1);
        QVERIFY(form->reMean->toPlainText().isEmpty());
        QTest::keyClick(form->re1, Qt::Key_Down);
        QCOMPARE(form->eword->ItemIndex(), 0);
        // From the first item Up removes the selection and the panel keeps entry 0.
        QTest::keyClick(form->re1, Qt::Key_Up);
        QCOMPARE(form->eword->ItemIndex(), -1);
        QCOMPARE(panelLine(2).text(), QString("A"));
        QTest::keyClick(form->re1, Qt::Key_Up);
        QCOMPARE(form->eword->ItemIndex(), -1);
        // The last item stays selected on Down.
        type("zyme");
        QTest::keyClick(form->re1, Qt::Key_Down);
        QCOMPARE(form->eword->ItemIndex(), 10);
        QCOMPARE(panelLine(2).text(), QString("Zyme"));
        // Modifiers change nothing; the text never changes.
        QTest::keyClick(form->re1, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(form->eword->ItemIndex(), 9);
        QTest::keyClick(form->re1, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(form->eword->ItemIndex(), 8);
        QCOMPARE(form->re1->Text(), QString("zyme"));
    }

    void downStepsThroughDuplicatesWithTheirOwnMeanings()
    {
        type("but");
        QCOMPARE(panelLine(5).text(), toQString(fixture().pmean[4]));
        QTest::keyClick(form->re1, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(form->eword->ItemIndex(), 5);
        QCOMPARE(panelLine(2).text(), QString("But"));
        QCOMPARE(panelLine(5).text(), toQString(fixture().pmean[5]));
    }

    void enterChangesNothing()
    {
        type("tea");
        const QString panel = form->reMean->toHtml();
        QTest::keyClick(form->re1, Qt::Key_Return);
        QTest::keyClick(form->re1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(form->re1->Text(), QString("tea"));
        QCOMPARE(form->re1->document()->blockCount(), 1);
        QCOMPARE(form->reMean->toHtml(), panel);
    }

    void clickInTheOtherDirectionShowsThatEntry()
    {
        clickRow(form->pword, 1);
        QCOMPARE(form->pword->ItemIndex(), 1);
        QCOMPARE(panelLine(2).text(), toQString(fixture().pword[1]));
        QCOMPARE(panelLine(5).text(), QString("bare, bared feet "));
        QVERIFY(!form->pashtoToEnglish);
        type("a");
        QCOMPARE(form->eword->ItemIndex(), 0);
        QCOMPARE(form->pword->ItemIndex(), 1);
        // Clicking the selected row again shows it again.
        clickRow(form->pword, 1);
        QCOMPARE(panelLine(2).text(), toQString(fixture().pword[1]));
    }

    void writingTheSelectionNeverRaisesClicked()
    {
        QSignalSpy clicks(form->eword, &TTntListBox::clicked);
        form->eword->SetItemIndex(3);
        form->eword->SetItemIndex(-1);
        form->eword->SetItemIndex(99);
        form->eword->SetItemIndex(-2);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(form->eword->ItemIndex(), -1);
        form->eword->SetItemIndex(2);
        form->eword->SetItemIndex(11);
        QCOMPARE(form->eword->ItemIndex(), 2);
    }

    void keysInTheListShowEntries()
    {
        clickRow(form->eword, 0);
        QTest::keyClick(form->eword, Qt::Key_Down);
        QCOMPARE(form->eword->ItemIndex(), 1);
        QCOMPARE(panelLine(2).text(), QString("Clinical"));
    }

    void directionSwitchEmptiesBoxAndKeepsSelections()
    {
        type("sharp");
        const QString panel = form->reMean->toHtml();
        form->TntRadioButton2->click();
        QVERIFY(form->pashtoToEnglish);
        QVERIFY(form->re1->Text().isEmpty());
        QVERIFY(form->re1->hasFocus());
        QCOMPARE(form->eword->ItemIndex(), 2);
        QCOMPARE(form->reMean->toHtml(), panel);
        QTest::keyClick(form->re1, Qt::Key_Down);
        QCOMPARE(form->pword->ItemIndex(), 0);
        QCOMPARE(form->eword->ItemIndex(), 2);
        // Choosing the active direction again raises nothing: the text stays.
        form->re1->insertPlainText(QString::fromUtf16(u"\u0627\u0628\u0644 "));
        QCOMPARE(form->pword->ItemIndex(), 2);
        form->TntRadioButton2->click();
        QCOMPARE(form->re1->Text(), QString::fromUtf16(u"\u0627\u0628\u0644 "));
        form->TntRadioButton1->click();
        QVERIFY(!form->pashtoToEnglish);
        QVERIFY(form->re1->Text().isEmpty());
        QCOMPARE(form->pword->ItemIndex(), 2);
    }

    void englishEntryHasItsColoursFontsAndSides()
    {
        form->getEMean(2);
        QCOMPARE(panelLines(), QStringList({"", "Sharp", "", "", toQString(fixture().pmean[2]), ""}));
        const QTextCharFormat head = panelLine(2).begin().fragment().charFormat();
        QCOMPARE(head.foreground().color(), QColor(128, 0, 0));
        QCOMPARE(head.fontPointSize(), 14.0);
        QCOMPARE(varkelo::namedFamily(head), QString("Verdana"));
        const QTextCharFormat meaning = panelLine(5).begin().fragment().charFormat();
        QCOMPARE(meaning.foreground().color(), QColor(0, 128, 0));
        QCOMPARE(meaning.fontPointSize(), 12.0);
        QCOMPARE(varkelo::namedFamily(meaning), QString("PashtoReshad"));
        // Shown in installed families, which copied text does not name.
        for (const QTextCharFormat& format : {head, meaning}) {
            const QString shown = format.fontFamilies().toStringList().value(0);
            QVERIFY2(QFontDatabase::hasFamily(shown), qPrintable(shown));
        }
        // The English headword at the left edge, the Pashto meaning at the right.
        QCOMPARE(panelLine(2).blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight), Qt::AlignLeft);
        QCOMPARE(panelLine(4).blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight), Qt::AlignLeft);
        QCOMPARE(panelLine(5).blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight), Qt::AlignRight);
        QCOMPARE(panelLine(6).blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight), Qt::AlignRight);
        QCOMPARE(panelLine(5).textDirection(), Qt::RightToLeft);
        QCOMPARE(panelLine(2).textDirection(), Qt::RightToLeft);
    }

    void pashtoEntryHasItsColoursFontsAndSides()
    {
        form->getPMean(0);
        QCOMPARE(panelLines(), QStringList({"", toQString(fixture().pword[0]), "", "",
                                            "THE FIRST LETTER OF THE PASHTO ALPHABET", ""}));
        const QTextCharFormat head = panelLine(2).begin().fragment().charFormat();
        QCOMPARE(varkelo::namedFamily(head), QString("PashtoReshad"));
        QCOMPARE(head.fontPointSize(), 14.0);
        const QTextCharFormat meaning = panelLine(5).begin().fragment().charFormat();
        QCOMPARE(varkelo::namedFamily(meaning), QString("Verdana"));
        QCOMPARE(meaning.foreground().color(), QColor(0, 128, 0));
        // The Pashto headword keeps the cleared panel's side, the start of its reading order: the right.
        const QRect head2 = form->reMean->document()->documentLayout()->blockBoundingRect(panelLine(2)).toRect();
        QVERIFY(panelLine(2).layout()->lineAt(0).naturalTextRect().right() > head2.width() / 2);
        QCOMPARE(panelLine(5).blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight), Qt::AlignLeft);
    }

    void emptyMeaningShowsHeadwordOnly()
    {
        form->getEMean(8);
        QCOMPARE(panelLines(), QStringList({"", "Sender", "", "", "", ""}));
    }

    // Assistive technology hears of every change of the panel's text: an
    // entry shown must reach it as one change, not one per line or attribute.
    void showingAnEntryIsOneChangeOfThePanel()
    {
        int changes = 0;
        int textChanges = 0;
        connect(form->reMean->document(), &QTextDocument::contentsChange, this, [&changes] { ++changes; });
        connect(form->reMean, &QTextEdit::textChanged, this, [&textChanges] { ++textChanges; });
        type("sharp");
        QCOMPARE(form->eword->ItemIndex(), 2);
        QCOMPARE(changes, 5);
        QCOMPARE(textChanges, 5);
        form->getPMean(0);
        QCOMPARE(changes, 6);
    }

    void composingTheSameEntryTwiceGivesTheSameContent()
    {
        form->getEMean(3);
        const QString once = form->reMean->toHtml();
        form->getEMean(3);
        QCOMPARE(form->reMean->toHtml(), once);
    }

    void minusOneLeavesThePanelExactly()
    {
        form->getEMean(7);
        QTextCursor cursor = form->reMean->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        form->reMean->setTextCursor(cursor);
        const QString html = form->reMean->toHtml();
        const int scroll = form->reMean->verticalScrollBar()->value();
        form->getEMean(-1);
        form->getPMean(-1);
        QCOMPARE(form->reMean->toHtml(), html);
        QCOMPARE(form->reMean->textCursor().selectionStart(), 3);
        QCOMPARE(form->reMean->textCursor().selectionEnd(), 6);
        QCOMPARE(form->reMean->verticalScrollBar()->value(), scroll);
    }

    void copyPutsRichAndPlainTextOnTheClipboard()
    {
        form->getEMean(2);
        form->TntButton1->click();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->text(), "\nSharp\n\n\n" + toQString(fixture().pmean[2]) + "\n");
        const QByteArray rtf = mime->data("text/rtf");
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("\\red128\\green0\\blue0;"));
        QVERIFY(rtf.contains("\\red0\\green128\\blue0;"));
        QVERIFY(rtf.contains("Verdana;"));
        QVERIFY(rtf.contains("PashtoReshad;"));
        // No family the panel is shown in stands in the copy for one it names.
        for (const QString& shown : varkelo::shownFamilies("Verdana") + varkelo::shownFamilies("PashtoReshad") +
                                        varkelo::shownFamilies("MS Sans Serif")) {
            if (shown != "Verdana" && shown != "PashtoReshad" && shown != "MS Sans Serif")
                QVERIFY2(!rtf.contains(shown.toLatin1()), qPrintable(shown));
        }
        QVERIFY(rtf.contains("\\fs28"));
        QVERIFY(rtf.contains("\\u1578?"));  // the teh of the Pashto meaning
        QVERIFY(mime->hasHtml());
        QVERIFY(mime->html().contains("Verdana"));
        QVERIFY(mime->html().contains("PashtoReshad"));
        QCOMPARE(form->reMean->textCursor().position(), 0);
        QVERIFY(!form->reMean->textCursor().hasSelection());
    }

    // An empty line keeps the attributes set before it, so it has the height
    // of its kind of text and what the user types there takes them too.
    void emptyLinesTakeTheAttributesSetBeforeThem()
    {
        form->getEMean(8);
        for (int line : {2, 3, 4}) {
            const QTextCharFormat mark = panelLine(line).charFormat();
            QCOMPARE(mark.foreground().color(), QColor(128, 0, 0));
            QCOMPARE(mark.fontPointSize(), 14.0);
        }
        for (int line : {5, 6}) {
            const QTextCharFormat mark = panelLine(line).charFormat();
            QCOMPARE(mark.foreground().color(), QColor(0, 128, 0));
            QCOMPARE(mark.fontPointSize(), 12.0);
            QCOMPARE(varkelo::namedFamily(mark), QString("PashtoReshad"));
        }
        QTextCursor typing(panelLine(5));
        typing.insertText("x");
        QCOMPARE(panelLine(5).begin().fragment().charFormat().foreground().color(), QColor(0, 128, 0));
    }

    // Every size in the copied RTF is a real size in half points: the empty
    // first line has the panel's own 8 pt.
    void copiedSizesAreRealHalfPoints()
    {
        form->getEMean(2);
        form->TntButton1->click();
        const QString rtf = QString::fromLatin1(QApplication::clipboard()->mimeData()->data("text/rtf"));
        QSet<int> sizes;
        for (const QRegularExpressionMatch& match : QRegularExpression(R"(\\a?fs(-?\d+))").globalMatch(rtf))
            sizes.insert(match.captured(1).toInt());
        QCOMPARE(sizes, QSet<int>({16, 28, 24}));
    }

    // Word processors shape Arabic-script text by its run direction and its
    // font's character set; English runs stay left to right.
    void copiedRtfMarksPashtoRunsRightToLeft()
    {
        form->getEMean(2);
        form->TntButton1->click();
        const QString rtf = QString::fromLatin1(QApplication::clipboard()->mimeData()->data("text/rtf"));
        QVERIFY(rtf.contains("\\fcharset178 PashtoReshad;"));
        QVERIFY(rtf.contains("\\fcharset0 Verdana;"));
        const auto directionBefore = [&rtf](const QString& text) {
            const qsizetype at = rtf.indexOf(text);
            const QString controls = rtf.mid(rtf.lastIndexOf("\\plain", at), at - rtf.lastIndexOf("\\plain", at));
            return controls.lastIndexOf("\\rtlch") > controls.lastIndexOf("\\ltrch") ? "rtl" : "ltr";
        };
        QCOMPARE(directionBefore("\\u1578?"), "rtl");
        QCOMPARE(directionBefore("Sharp"), "ltr");
    }

    // The HTML form states each paragraph's side as the panel shows it:
    // other programs would put a right-to-left paragraph without one at the right.
    void copiedHtmlGivesEveryParagraphItsSide()
    {
        form->getPMean(0);
        form->TntButton1->click();
        const QString html = QApplication::clipboard()->mimeData()->html();
        QStringList sides;
        for (const QRegularExpressionMatch& match : QRegularExpression("<p\\b[^>]*>").globalMatch(html)) {
            const QRegularExpressionMatch side =
                QRegularExpression("text-align:\\s*(left|right)").match(match.captured(0));
            sides << (side.hasMatch() ? side.captured(1) : "none");
        }
        QCOMPARE(sides, QStringList({"right", "right", "right", "right", "left", "left"}));
    }

    // Copy takes no focus, by mouse either: the next word typed still goes to the search box.
    void copyClickKeepsTheKeyboardFocus()
    {
        form->activateWindow();
        form->re1->SetFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form->re1);
        type("sharp");
        QTest::mouseClick(form->TntButton1, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), "\nSharp\n\n\n" + toQString(fixture().pmean[2]) + "\n");
        QCOMPARE(QApplication::focusWidget(), form->re1);
    }

    // Ctrl+C in the panel puts the selection there in the forms Copy uses.
    void copyKeyGivesTheFormsOfCopyForTheSelection()
    {
        form->getEMean(2);
        form->TntButton1->click();
        const QStringList copyFormats = QApplication::clipboard()->mimeData()->formats();
        QTextCursor selection(panelLine(2));
        selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        form->reMean->setTextCursor(selection);
        form->reMean->setFocus();
        QTest::keyClick(form->reMean, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QCOMPARE(mime->formats(), copyFormats);
        QCOMPARE(mime->text(), QString("Sharp"));
        const QByteArray rtf = mime->data("text/rtf");
        QVERIFY(rtf.contains("Sharp") && rtf.contains("\\fs28"));
        QVERIFY(!rtf.contains("\\u1578?"));
    }

    void copyTakesTheUsersEdits()
    {
        form->getEMean(2);
        QTextCursor cursor(form->reMean->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText("note");
        form->TntButton1->click();
        QVERIFY(QApplication::clipboard()->text().endsWith("\nnote"));
    }

    void pastedTextStopsAtLineBreakAndLimit()
    {
        auto* mime = new QMimeData;
        mime->setText(QString(5000, QChar('x')) + "\nsecond line");
        QApplication::clipboard()->setMimeData(mime);
        form->re1->paste();
        QCOMPARE(form->re1->Text(), QString(30, QChar('x')));
        QCOMPARE(form->eword->ItemIndex(), -1);
        form->re1->Clear();
        QApplication::clipboard()->setText("shar\r\np");
        form->re1->paste();
        QCOMPARE(form->re1->Text(), QString("shar"));
        QCOMPARE(form->eword->ItemIndex(), 2);
    }
};

QTEST_MAIN(WindowSearchTest)
#include "WindowSearchTest.moc"

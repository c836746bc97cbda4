#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include <memory>

#include "core/RtfReader.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/RichTextConversion.h"
#include "platform/rich/TJvRichEdit.h"
#include "platform/rich/TTntRichEdit.h"
#include "app/Unit1.h"
#include "app/Unit2.h"

using namespace varkelo;

namespace {

Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"Sharp", u"Tea"};
    d.pmean = {u"\u062A\u06D0\u0631\u0647\u060C \u062A\u06D0\u0632", u"\u0686\u0627\u06CC"};
    d.pword = {u"\u062A\u06D0\u0631\u0647"};
    d.emean = {u"sharp, keen"};
    return d;
}

// The first words of the first explanation in each language.
const QString kEnglishStart = QStringLiteral("1.\tClick this to select English to Pashto dictionary.");
const QString kPashtoStart = QStringLiteral("1.\tد انګرېزۍ نه پښتو ته");

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    TfrmHelp* help = nullptr;  // the main window's own

    void pressHelp() { QTest::mouseClick(form->TntButton2, Qt::LeftButton); }
    void pressPashtoHelp() { QTest::mouseClick(form->TntButton3, Qt::LeftButton); }
    QString helpText() const { return help->JvRichEdit1->toPlainText(); }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void init()
    {
        form = std::make_unique<TForm1>(fixture());
        help = form->frmHelp;
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        help = nullptr;
        form.reset();
    }

    void hiddenUntilAHelpButtonIsPressed()
    {
        QVERIFY(!help->isVisible());
        pressHelp();
        QVERIFY(help->isVisible());
        QVERIFY(helpText().startsWith(kEnglishStart));
        QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
        // The picture comes with the first showing and stays.
        QCOMPARE(help->Image1->pixmap().size(), QSize(592, 348));
        QCOMPARE(help->Image1->geometry(), QRect(8, 8, 592, 348));
        help->btn1->click();
        pressPashtoHelp();
        QCOMPARE(help->Image1->pixmap().size(), QSize(592, 348));
    }

    void fixedOnTopWindowWithCloseBoxOnly()
    {
        QCOMPARE(help->minimumSize(), QSize(607, 583));
        QCOMPARE(help->maximumSize(), QSize(607, 583));
        const Qt::WindowFlags flags = help->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(help->btn1->nextInFocusChain(), static_cast<QWidget*>(help->JvRichEdit1));
    }

    // Outer bounds of both windows, halves toward zero, nothing above or left
    // of the screen: the help window is larger than the main window.
    void firstShowingCentresOnTheMainWindow_data()
    {
        QTest::addColumn<QPoint>("mainWindowAt");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("room on both axes") << QPoint(100, 200) << QPoint(90, 67);
        QTest::newRow("too far left") << QPoint(0, 200) << QPoint(0, 67);
        QTest::newRow("too high") << QPoint(100, 40) << QPoint(90, 0);
        QTest::newRow("corner") << QPoint(0, 0) << QPoint(0, 0);
    }

    // The places keep clear of the screen magnet's reach, so the main window
    // stays where it is put.
    void firstShowingCentresOnTheMainWindow()
    {
        QFETCH(QPoint, mainWindowAt);
        QFETCH(QPoint, expected);
        form->move(mainWindowAt);
        QCOMPARE(form->frameGeometry().topLeft(), mainWindowAt);
        pressPashtoHelp();
        QCOMPARE(help->frameGeometry().topLeft(), expected);
    }

    // Showing the window any way at all is its first showing: a plain show()
    // places it and brings the picture as the help buttons do.
    void plainShowIsAFirstShowingToo()
    {
        form->move(100, 200);
        help->show();
        QVERIFY(help->isVisible());
        QCOMPARE(help->Image1->pixmap().size(), QSize(592, 348));
        QCOMPARE(help->frameGeometry().topLeft(), QPoint(90, 67));
    }

    void helpThenPashtoReplacesTextAndKeepsThePlace()
    {
        pressHelp();
        help->move(50, 60);
        pressPashtoHelp();
        QVERIFY(help->isVisible());
        QCOMPARE(help->pos(), QPoint(50, 60));
        const QString text = helpText();
        QVERIFY(text.startsWith(kPashtoStart));
        QVERIFY(!text.contains(QStringLiteral("Click")));
        // Right-aligned: even the short last line of each item ends near the
        // right edge (within the quarter-inch indent and the margin).
        const qreal width = help->JvRichEdit1->document()->textWidth();
        for (QTextBlock block = help->JvRichEdit1->document()->begin(); block.isValid(); block = block.next()) {
            QCOMPARE(block.textDirection(), Qt::RightToLeft);
            const QTextLine lastLine = block.layout()->lineAt(block.layout()->lineCount() - 1);
            QVERIFY2(lastLine.naturalTextRect().right() > width - 40, qPrintable(block.text()));
        }
    }

    void movedHiddenShownKeepsThePlace_data()
    {
        QTest::addColumn<bool>("pashtoAgain");
        QTest::newRow("same text") << false;
        QTest::newRow("other text") << true;
    }

    void movedHiddenShownKeepsThePlace()
    {
        QFETCH(bool, pashtoAgain);
        pressHelp();
        help->move(37, 41);
        QTest::mouseClick(help->btn1, Qt::LeftButton);
        QVERIFY(!help->isVisible());
        form->move(120, 220);
        pashtoAgain ? pressPashtoHelp() : pressHelp();
        QVERIFY(help->isVisible());
        QCOMPARE(help->pos(), QPoint(37, 41));
    }

    void typedChangesGoWithTheNextPress_data()
    {
        QTest::addColumn<bool>("pashto");
        QTest::addColumn<QString>("start");
        QTest::newRow("Help") << false << kEnglishStart;
        QTest::newRow("Pashto help") << true << kPashtoStart;
    }

    void typedChangesGoWithTheNextPress()
    {
        QFETCH(bool, pashto);
        QFETCH(QString, start);
        pashto ? pressPashtoHelp() : pressHelp();
        const QString loaded = helpText();
        help->JvRichEdit1->setFocus();
        help->JvRichEdit1->moveCursor(QTextCursor::Start);
        QTest::keyClicks(help->JvRichEdit1, "typed");
        QVERIFY(helpText().startsWith("typed"));
        pashto ? pressPashtoHelp() : pressHelp();
        QCOMPARE(helpText(), loaded);
        QVERIFY(helpText().startsWith(start));
    }

    void closeWaysHideAndKeepTheText_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Close button") << "button";
        QTest::newRow("Alt+C") << "accelerator";
        QTest::newRow("close box") << "close box";
        QTest::newRow("Escape in the text") << "Escape in the text";
        QTest::newRow("Escape on the Close button") << "Escape on the button";
    }

    void closeWaysHideAndKeepTheText()
    {
        QFETCH(QString, way);
        pressPashtoHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QString text = helpText();
        if (way == "button")
            QTest::mouseClick(help->btn1, Qt::LeftButton);
        else if (way == "accelerator") {
            QVERIFY(QTest::qWaitForWindowActive(help));
            QTest::keyClick(help, Qt::Key_C, Qt::AltModifier);
        } else if (way == "Escape in the text")
            QTest::keyClick(help->JvRichEdit1, Qt::Key_Escape);
        else if (way == "Escape on the button")
            QTest::keyClick(help->btn1, Qt::Key_Escape);
        else
            QVERIFY(help->close());
        // A button's accelerator shows the press for a moment before it clicks.
        QTRY_VERIFY(!help->isVisible());
        QCOMPARE(helpText(), text);
    }

    // With the main window in the tray, the help window is the last one on
    // screen; closing it must not end the program. Only a running event
    // loop ends on its last window, so this runs one.
    void closingHelpAloneKeepsTheProgramRunning()
    {
        pressHelp();
        form->hide();
        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        constexpr int kStillRunning = 7;
        QTimer::singleShot(0, help, [this] { help->close(); });
        QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(kStillRunning); });
        QCOMPARE(QApplication::exec(), kStillRunning);
        QCOMPARE(lastWindowClosed.count(), 0);
        QVERIFY(!help->isVisible());
    }

    // What "&Copy" puts on the clipboard reads back as the panel it came
    // from: both scripts, their fonts, sizes, colours and sides.
    void copiedPanelReadsBack()
    {
        form->getEMean(0);
        QTest::mouseClick(form->TntButton1, Qt::LeftButton);
        const QByteArray rtf = QApplication::clipboard()->mimeData()->data("text/rtf");
        QVERIFY(!rtf.isEmpty());
        QTextCursor whole(form->reMean->document());
        whole.select(QTextCursor::Document);
        const RichDocument shown = toRichDocument(whole);
        const RichDocument read = readRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
        QCOMPARE(read.paragraphs.size(), shown.paragraphs.size());
        for (std::size_t i = 0; i < shown.paragraphs.size(); ++i) {
            const Paragraph& expected = shown.paragraphs[i];
            const Paragraph& actual = read.paragraphs[i];
            QCOMPARE(QString::fromStdU16String(actual.text()), QString::fromStdU16String(expected.text()));
            QCOMPARE(actual.alignment, expected.alignment);
            QCOMPARE(actual.rightToLeft, expected.rightToLeft);
            if (expected.text().empty())
                continue;
            QCOMPARE(actual.runs.size(), expected.runs.size());
            for (std::size_t r = 0; r < expected.runs.size(); ++r) {
                QCOMPARE(actual.runs[r].font, expected.runs[r].font);
                QCOMPARE(actual.runs[r].halfPoints, expected.runs[r].halfPoints);
                QVERIFY(actual.runs[r].color == expected.runs[r].color);
            }
        }
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"

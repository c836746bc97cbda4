#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TJvRichEdit.h"

using namespace varkelo;

namespace {

// Two paragraphs: an English one with a hanging indent and a tab stop, and a
// right-to-left, right-aligned Pashto one whose letters are code page 1256
// escapes under an Arabic-charset font, with Unicode escapes for the letters
// 1256 lacks (ڼ ۍ ښ).
const char kTwoParagraphs[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Verdana;}"
                              "{\\f1\\fnil\\fcharset178 PashtoReshad;}}\r\n"
                              "{\\colortbl ;\\red51\\green51\\blue51;}\r\n"
                              "\\uc1\\pard\\fi-360\\li360\\tx360\\cf1\\f0\\fs16 1.\\tab Type a word.\\par\r\n"
                              "\\pard\\rtlpar\\fi-360\\ri720\\qr\\cf0\\f1\\rtlch\\fs20 2.\\tab "
                              "\\'cf\\'c7 \\'ca\\u1724?\\u1741? \\u1690?\\'e5 \\'cf\\'e5.\\par\r\n}";

const QString kPashtoParagraph = QString::fromUtf8("2.\tدا تڼۍ ښه ده.");

QTextBlock blockAt(const TJvRichEdit& view, int index) { return view.document()->findBlockByNumber(index); }

}  // namespace

class RichViewTest : public QObject {
    Q_OBJECT

private slots:
    void loadsParagraphFormat_data();
    void loadsParagraphFormat();
    void loadsCharacterFormat_data();
    void loadsCharacterFormat();
    void loadsExactlyTheParagraphsOfTheDocument();
    void reloadingReplacesUserEdits();
    void isAnEditableWrappingView();
    void showsTheScrollBarOnlyForLongText();
    void loadsWhatDamagedRtfHolds();
};

void RichViewTest::loadsParagraphFormat_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("leftMargin");
    QTest::addColumn<qreal>("rightMargin");
    QTest::addColumn<qreal>("textIndent");
    QTest::addColumn<QList<qreal>>("tabStops");
    QTest::addColumn<int>("edge");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    QTest::newRow("English") << 0 << QStringLiteral("1.\tType a word.") << 24.0 << 0.0 << -24.0 << QList<qreal>{24.0}
                             << int(Qt::AlignLeft) << Qt::LeftToRight;
    QTest::newRow("Pashto") << 1 << kPashtoParagraph << 0.0 << 48.0 << -24.0 << QList<qreal>{} << int(Qt::AlignRight)
                            << Qt::RightToLeft;
}

void RichViewTest::loadsParagraphFormat()
{
    QFETCH(int, block);
    QFETCH(QString, text);
    QFETCH(qreal, leftMargin);
    QFETCH(qreal, rightMargin);
    QFETCH(qreal, textIndent);
    QFETCH(QList<qreal>, tabStops);
    QFETCH(int, edge);
    QFETCH(Qt::LayoutDirection, direction);

    TJvRichEdit view;
    view.LoadRtf(kTwoParagraphs);
    const QTextBlock paragraph = blockAt(view, block);
    QCOMPARE(paragraph.text(), text);
    const QTextBlockFormat format = paragraph.blockFormat();
    QCOMPARE(format.leftMargin(), leftMargin);
    QCOMPARE(format.rightMargin(), rightMargin);
    QCOMPARE(format.textIndent(), textIndent);
    QList<qreal> positions;
    for (const QTextOption::Tab& tab : format.tabPositions())
        positions.append(tab.position);
    QCOMPARE(positions, tabStops);
    // The edge is absolute: right means the right side whatever the direction.
    QCOMPARE(int(format.alignment() & ~Qt::AlignAbsolute & Qt::AlignHorizontal_Mask), edge);
    QVERIFY(format.alignment() & Qt::AlignAbsolute);
    QCOMPARE(paragraph.textDirection(), direction);
}

void RichViewTest::loadsCharacterFormat_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("automaticColour");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("English") << 0 << QStringLiteral("Verdana") << 8.0 << false << QColor(51, 51, 51);
    QTest::newRow("Pashto") << 1 << QStringLiteral("PashtoReshad") << 10.0 << true << QColor();
}

void RichViewTest::loadsCharacterFormat()
{
    QFETCH(int, block);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, automaticColour);
    QFETCH(QColor, colour);

    TJvRichEdit view;
    view.LoadRtf(kTwoParagraphs);
    const QTextBlock paragraph = blockAt(view, block);
    int fragments = 0;
    for (auto it = paragraph.begin(); !it.atEnd(); ++it, ++fragments) {
        const QTextCharFormat format = it.fragment().charFormat();
        QCOMPARE(varkelo::namedFamily(format), family);
        QCOMPARE(format.fontPointSize(), points);
        // The automatic colour leaves the text to the view's own text colour.
        QCOMPARE(!format.hasProperty(QTextFormat::ForegroundBrush), automaticColour);
        if (!automaticColour)
            QCOMPARE(format.foreground().color(), colour);
    }
    QCOMPARE(fragments, 1);
}

// The final \par closes the Pashto paragraph: no empty one follows it.
void RichViewTest::loadsExactlyTheParagraphsOfTheDocument()
{
    TJvRichEdit view;
    view.LoadRtf(kTwoParagraphs);
    QCOMPARE(view.document()->blockCount(), 2);
    QCOMPARE(view.toPlainText(), QStringLiteral("1.\tType a word.\n") + kPashtoParagraph);
}

void RichViewTest::reloadingReplacesUserEdits()
{
    TJvRichEdit view;
    view.show();
    view.LoadRtf(kTwoParagraphs);
    const QString loaded = view.toPlainText();
    QTest::keyClicks(view.viewport(), QStringLiteral("typed"));
    QTest::keyClick(view.viewport(), Qt::Key_Return);
    QVERIFY(view.toPlainText() != loaded);

    view.LoadRtf(kTwoParagraphs);
    QCOMPARE(view.toPlainText(), loaded);
    QCOMPARE(view.document()->blockCount(), 2);
    QCOMPARE(blockAt(view, 0).blockFormat().leftMargin(), 24.0);
    QCOMPARE(view.textCursor().position(), 0);
    QVERIFY(!view.document()->isUndoAvailable());
}

void RichViewTest::isAnEditableWrappingView()
{
    TJvRichEdit view;
    QVERIFY(!view.isReadOnly());
    QCOMPARE(view.lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void RichViewTest::showsTheScrollBarOnlyForLongText()
{
    TJvRichEdit view;
    view.resize(593, 177);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.LoadRtf(kTwoParagraphs);
    QTRY_VERIFY(!view.verticalScrollBar()->isVisible());

    std::string longDocument = "{\\rtf1\\fs20 ";
    for (int line = 0; line < 40; ++line)
        longDocument += "A line of help text that wraps when the view is narrow enough.\\par ";
    view.LoadRtf(longDocument + "}");
    QTRY_VERIFY(view.verticalScrollBar()->isVisible());
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    // Lines wrap at the view's width, never past it.
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
}

void RichViewTest::loadsWhatDamagedRtfHolds()
{
    TJvRichEdit view;
    view.LoadRtf(kTwoParagraphs);
    view.LoadRtf("{\\rtf1{\\fonttbl{\\f0 Verdana;}}\\f0\\fs24 cut off \\'4");
    QCOMPARE(view.toPlainText(), QStringLiteral("cut off "));
    QCOMPARE(blockAt(view, 0).blockFormat().leftMargin(), 0.0);
    view.LoadRtf("");
    QCOMPARE(view.toPlainText(), QString());
}

QTEST_MAIN(RichViewTest)
#include "RichViewTest.moc"

#include <QRegularExpression>
#include <QtTest>

#include <set>

#include "core/RtfReader.h"
#include "app/HelpDocuments.h"

using namespace varkelo;

namespace {

const QStringList kEnglishItems = {
    "Click this to select English to Pashto dictionary.",
    "Click this to select Pashto to English dictionary.",
    "Write in this box to search for a word in the selected dictionary.",
    "Displays the list of all English words, and selects the word you have typed in the word box, instead of "
    "writing you can click a word in this list to get its Pashto meaning.",
    "Displays the list of all Pashto words, and selects the word you have typed in the word box, instead of "
    "writing you can click a word in this list to get its English meaning.",
    "The Meaning box displays the selected word from the selected list at the top and below it is the complete "
    "meaning of the selected word.",
    "Copies all content of the Meaning box.",
    "Shows this helpful information.",
    "Shows this information in Pashto language.",
    "Hides the Varkelo window, note that the application is still running after hiding it and displays an icon in "
    "the system tray. To open it again double click the tray icon, and to exit the application right click the "
    "taskbar icon and click Exit.",
};

// Written out letter for letter, so that a wrong escape in the document shows.
const QStringList kPashtoItems = {
    QStringLiteral("د انګرېزۍ نه پښتو ته وييپانګې ټاكلو لپاره دلته كلېك وكړئ."),
    QStringLiteral("د پښتو نه انګرېزۍ ته وييپانګې ټاكلو لپاره دلته كلېك وكړئ."),
    QStringLiteral("په ټاكلې شوې وييپانګې كې د يو ويي د لټون لپاره دلته د هغه ټكي لومړي توري وليكئ."),
    QStringLiteral("د انګرېزۍ ټول ويي په دې لړ كې دي، تاسې كولاى شئ چې د ليكلو پر ځاى دلته يو ويى كلېك كړئ او "
                   "پښتو مانا يې ترلاسه كړئ."),
    QStringLiteral("د پښتو ټول ويي په دې لړ كې دي، تاسې كولاى شئ چې د ليكلو پر ځاى دلته يو ويى كلېك كړئ او "
                   "انګرېزي مانا يې ترلاسه كړئ."),
    QStringLiteral("دا بكس په ټاكلې شوې وييپانګې كې د ټاكل شوي ويي مانا ښايي. "),
    QStringLiteral("دا تڼۍ د مانا بكس ټول توكي په نورو پوستكالو كې د پيسټ كولو لپاره چمتو كوي."),
    QStringLiteral("دا تڼۍ همدا ګټور مالومات په انګرېزۍ ژبه ښكاره كوي."),
    QStringLiteral("دا تڼۍ همدا ګټور مالومات په پښتو ژبه ښكاره كوي."),
    QStringLiteral("دې تڼۍ سره د وييپانګې كړكۍ پټېږي، او د بيا ښودنې لپاره د سكرين په ښي ګوټ كې يو ايكن ځاى پر "
                   "ځاى كوي تر څو له هغه ايكن په غبرګ كلېك كولو يې بيا را ښكاره كړئ."),
};

const Rgb kDarkGrey{51, 51, 51};

QString str(const std::u16string& text) { return QString::fromStdU16String(text); }

QByteArray bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

class HelpDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void storedAsPlainAsciiWithCrLfBreaks_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("lines");
        QTest::newRow("English") << bytes(kEnglishHelpRtf)
                                 << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl") << 14;
        QTest::newRow("Pashto") << bytes(kPashtoHelpRtf)
                                << QByteArray("{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl") << 13;
    }

    // Lines break after the font table, the colour table and each \par, and
    // nowhere else; the last line is the closing brace.
    void storedAsPlainAsciiWithCrLfBreaks()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, header);
        QFETCH(int, lines);
        QVERIFY(rtf.startsWith(header));
        for (const char byte : rtf)
            QVERIFY2(static_cast<unsigned char>(byte) < 0x80, "only ASCII is stored");
        const QList<QByteArray> split = rtf.split('\n');
        QCOMPARE(split.size(), lines);
        QVERIFY(split.at(0).endsWith(";}}\r"));
        QCOMPARE(split.at(1), QByteArray("{\\colortbl ;\\red51\\green51\\blue51;}\r"));
        for (qsizetype i = 2; i < split.size() - 1; ++i)
            QVERIFY2(split.at(i).endsWith("\\par\r"), split.at(i).constData());
        QCOMPARE(split.last(), QByteArray("}"));
        QCOMPARE(rtf.count('\r'), lines - 1);
    }

    // Code page 1256 lacks ten Pashto letters; those, and only those, are \uN
    // escapes, each with one '?' for readers that cannot take them.
    void pashtoEscapesOnlyWhatTheCodePageLacks()
    {
        const QString rtf = QString::fromLatin1(bytes(kPashtoHelpRtf));
        const std::set<int> lacking = {0x067C, 0x0681, 0x0685, 0x0693, 0x0696, 0x069A, 0x06AB, 0x06BC, 0x06CD, 0x06D0};
        std::set<int> escaped;
        for (const auto& match : QRegularExpression(R"(\\u(\d+)(.))").globalMatch(rtf)) {
            escaped.insert(match.captured(1).toInt());
            QCOMPARE(match.captured(2), QStringLiteral("?"));
        }
        QCOMPARE(escaped, lacking);
        const QRegularExpression badHex(R"(\\'(?![0-9a-f]{2}))");
        QVERIFY2(!badHex.match(rtf).hasMatch(), "hexadecimal escapes take two lower-case digits");
    }

    void englishItems_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 10; ++n)
            QTest::addRow("item %d", n) << n;
    }

    // The number at the margin, the text at the tab stop, wrapped lines under
    // the text: a hanging indent of a quarter inch.
    void englishItems()
    {
        QFETCH(int, number);
        const RichDocument document = readRtf(kEnglishHelpRtf);
        QCOMPARE(document.paragraphs.size(), std::size_t{11});
        const Paragraph& item = document.paragraphs.at(static_cast<std::size_t>(number - 1));
        QCOMPARE(str(item.text()), QString::number(number) + ".\t" + kEnglishItems.at(number - 1));
        QCOMPARE(item.alignment, Alignment::Left);
        QVERIFY(!item.rightToLeft);
        QCOMPARE(item.leftIndent, 360);
        QCOMPARE(item.firstIndent, -360);
        QCOMPARE(item.rightIndent, 0);
        QCOMPARE(item.tabStops, std::vector<int>{360});
        for (const TextRun& run : item.runs) {
            QCOMPARE(QString::fromStdString(run.font), QStringLiteral("Verdana"));
            QCOMPARE(run.halfPoints, 16);
            QVERIFY(run.color == kDarkGrey);
            QVERIFY(!run.rightToLeft);
        }
    }

    void englishEndsWithAnEmptyArialParagraph()
    {
        const RichDocument document = readRtf(kEnglishHelpRtf);
        QCOMPARE(document.paragraphs.size(), std::size_t{11});
        const Paragraph& last = document.paragraphs.back();
        QVERIFY(last.text().empty());
        QCOMPARE(last.leftIndent, 270);
        QCOMPARE(last.firstIndent, -270);
        QCOMPARE(last.tabStops, std::vector<int>{270});
        QVERIFY(!last.runs.empty());
        QCOMPARE(QString::fromStdString(last.runs.front().font), QStringLiteral("Arial"));
        QCOMPARE(last.runs.front().halfPoints, 20);
        QVERIFY(!last.runs.front().color.has_value());
    }

    void pashtoItems_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("timesNewRomanBlanks");
        for (int n = 1; n <= 10; ++n)
            QTest::addRow("item %d", n) << n << (n == 5 || n == 6 ? 2 : n == 10 ? 1 : 0);
    }

    // Right-to-left paragraphs at the right edge, the hanging indent on the
    // right; the text in PashtoReshad but for a few blanks in Times New Roman.
    void pashtoItems()
    {
        QFETCH(int, number);
        QFETCH(int, timesNewRomanBlanks);
        const RichDocument document = readRtf(kPashtoHelpRtf);
        QCOMPARE(document.paragraphs.size(), std::size_t{10});
        const Paragraph& item = document.paragraphs.at(static_cast<std::size_t>(number - 1));
        QCOMPARE(str(item.text()), QString::number(number) + ".\t" + kPashtoItems.at(number - 1));
        QCOMPARE(item.alignment, Alignment::Right);
        QVERIFY(item.rightToLeft);
        QCOMPARE(item.rightIndent, 360);
        QCOMPARE(item.firstIndent, -360);
        QCOMPARE(item.leftIndent, 0);
        QVERIFY(item.tabStops.empty());
        int romanBlanks = 0;
        for (const TextRun& run : item.runs) {
            if (run.text.empty())
                continue;
            QCOMPARE(run.halfPoints, 20);
            QVERIFY(run.color == kDarkGrey);
            QVERIFY(run.rightToLeft);
            if (run.font == "Times New Roman") {
                QCOMPARE(str(run.text), QStringLiteral(" "));
                ++romanBlanks;
            } else {
                QCOMPARE(QString::fromStdString(run.font), QStringLiteral("PashtoReshad"));
            }
        }
        QCOMPARE(romanBlanks, timesNewRomanBlanks);
    }
};

QTEST_APPLESS_MAIN(HelpDocumentsTest)
#include "HelpDocumentsTest.moc"

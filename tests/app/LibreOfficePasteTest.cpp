// Opens what Copy puts on the clipboard in LibreOffice, a reader nobody
// here wrote: the RTF and the HTML of one entry per direction. The PDF it
// prints shows each line's text and side; the document it saves shows the
// colours and sizes, the empty lines' included, and the font of each line's
// script by the very name the program asked for.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/fonts/FontSubstitutes.h"
#include "app/Unit1.h"

using namespace varkelo;

namespace {

const QString kPashtoMeaning = QString::fromUtf16(u"\u062A\u06D0\u0632\u060C \u06AB\u0693\u0646\u062F\u06CC");
const QString kPashtoHeadword = QString::fromUtf16(u"\u062A\u06D0\u0631\u0647");

Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"Sharp"};
    d.pmean = {kPashtoMeaning.toStdU16String()};
    d.pword = {kPashtoHeadword.toStdU16String()};
    d.emean = {u"sharp, keen"};
    return d;
}

// What LibreOffice must show on one line of the entry.
struct Line {
    QString text;
    QString side;   // "left" or "right" on the page; empty for an empty line
    QString color;  // "#rrggbb"
    double points;
    QString font{};  // the family of the line's script; empty for an empty line
};

struct Entry {
    QString name;
    bool pashtoToEnglish;
    std::vector<Line> lines;
};

const QString kMaroon = "#800000";
const QString kGreen = "#008000";

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> all{
        {"english",
         false,
         {{"", "", "", 8},
          {"Sharp", "left", kMaroon, 14, "Verdana"},
          {"", "", kMaroon, 14},
          {"", "", kMaroon, 14},
          {kPashtoMeaning, "right", kGreen, 12, "PashtoReshad"},
          {"", "", kGreen, 12}}},
        {"pashto",
         true,
         {{"", "", "", 8},
          {kPashtoHeadword, "right", kMaroon, 14, "PashtoReshad"},
          {"", "", kMaroon, 14},
          {"", "", kMaroon, 14},
          {"sharp, keen", "left", kGreen, 12, "Verdana"},
          {"", "", kGreen, 12}}},
    };
    return all;
}

bool isRightToLeft(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
}

// A printed line: its words by their left edges on the page.
struct PrintedLine {
    double top;
    double left;
    double right;
    std::map<double, QString> words;
};

// The lines of a PDF as `pdftotext -bbox` boxes its words, top to bottom.
std::vector<PrintedLine> printedLines(const QByteArray& bboxXhtml, double& pageWidth)
{
    std::vector<PrintedLine> lines;
    QXmlStreamReader xml(bboxXhtml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pageWidth = xml.attributes().value("width").toDouble();
        } else if (xml.name() == QLatin1String("word")) {
            const double top = xml.attributes().value("yMin").toDouble();
            const double left = xml.attributes().value("xMin").toDouble();
            const double right = xml.attributes().value("xMax").toDouble();
            const QString word = xml.readElementText();
            auto line = std::find_if(lines.begin(), lines.end(),
                                     [top](const PrintedLine& l) { return std::abs(l.top - top) < 2; });
            if (line == lines.end()) {
                lines.push_back({top, left, right, {{left, word}}});
            } else {
                line->words[left] = word;
                line->left = std::min(line->left, left);
                line->right = std::max(line->right, right);
            }
        }
    }
    std::sort(lines.begin(), lines.end(), [](const PrintedLine& a, const PrintedLine& b) { return a.top < b.top; });
    return lines;
}

// The text of a printed line in reading order: pdftotext gives the glyphs
// of a right-to-left line in their order on the page, left to right.
QString readingOrder(const PrintedLine& line, bool rightToLeft)
{
    QStringList words;
    for (const auto& [left, word] : line.words)
        words << word;
    const QString shown = words.join(' ');
    if (!rightToLeft)
        return shown;
    QString reversed;
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        reversed += *it;
    return reversed;
}

// Text properties from a saved flat ODF document.
using Properties = std::map<QString, QString>;

struct Paragraph {
    QString text;
    Properties properties;  // the paragraph's text properties, overridden by its span's
};

struct SavedDocument {
    std::map<QString, QString> fontFamilies;  // by the font's name in the document
    std::vector<Paragraph> paragraphs;
};

SavedDocument savedDocument(const QByteArray& fodt)
{
    std::map<QString, Properties> styles;
    SavedDocument document;
    std::vector<Paragraph>& paragraphs = document.paragraphs;
    QXmlStreamReader xml(fodt);
    QString style;
    bool inText = false;
    int depth = 0;  // within a paragraph
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.qualifiedName();
            if (name == QLatin1String("style:font-face")) {
                QString family = xml.attributes().value("svg:font-family").toString();
                if (family.startsWith('\'') && family.endsWith('\''))
                    family = family.mid(1, family.size() - 2);
                document.fontFamilies[xml.attributes().value("style:name").toString()] = family;
            } else if (name == QLatin1String("style:style")) {
                style = xml.attributes().value("style:name").toString();
            } else if (name == QLatin1String("style:text-properties") && !style.isEmpty()) {
                for (const QXmlStreamAttribute& attribute : xml.attributes())
                    styles[style][attribute.qualifiedName().toString()] = attribute.value().toString();
            } else if (name == QLatin1String("office:text")) {
                inText = true;
            } else if (inText && (name == QLatin1String("text:p") || name == QLatin1String("text:h"))) {
                paragraphs.push_back({{}, styles[xml.attributes().value("text:style-name").toString()]});
                depth = 1;
            } else if (depth > 0) {
                ++depth;
                if (name == QLatin1String("text:span")) {
                    for (const auto& [key, value] : styles[xml.attributes().value("text:style-name").toString()])
                        paragraphs.back().properties[key] = value;
                } else if (name == QLatin1String("text:s")) {
                    const auto count = xml.attributes().value("text:c");
                    paragraphs.back().text += QString(count.isEmpty() ? 1 : count.toInt(), ' ');
                }
            }
        } else if (xml.isEndElement()) {
            if (xml.qualifiedName() == QLatin1String("style:style"))
                style.clear();
            if (depth > 0)
                --depth;
        } else if (xml.isCharacters() && depth > 0) {
            paragraphs.back().text += xml.text();
        }
    }
    return document;
}

double pointsOf(const QString& size) { return QString(size).remove("pt").toDouble(); }

}  // namespace

class LibreOfficePasteTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir work;

    QString path(const QString& name) const { return work.filePath(name); }

    // Converts several files in one start of LibreOffice, which runs in a
    // profile of its own; an empty answer when all went well.
    QString convert(const QStringList& options, const QString& format, const QStringList& files)
    {
        QStringList arguments{"--headless", "--norestore",
                              "-env:UserInstallation=" + QUrl::fromLocalFile(path("profile")).toString()};
        arguments << options << "--convert-to" << format << "--outdir" << work.path();
        for (const QString& file : files)
            arguments << path(file);
        QProcess office;
        office.setProcessChannelMode(QProcess::MergedChannels);
        office.start(QStandardPaths::findExecutable("soffice"), arguments);
        if (!office.waitForFinished(240000))
            return "LibreOffice did not finish";
        const QString output = QString::fromLocal8Bit(office.readAll());
        if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0)
            return output;
        for (const QString& file : files) {
            const QString converted = path(QFileInfo(file).completeBaseName() + "." + format);
            if (!QFileInfo::exists(converted))
                return "LibreOffice wrote no " + converted + ":\n" + output;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("soffice").isEmpty(),
                 "soffice is missing (libreoffice-writer-nogui; scripts/install-deps.sh installs it)");
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext is missing (poppler-utils; scripts/install-deps.sh installs it)");
        QVERIFY(work.isValid());
        installFontSubstitutes();
        TForm1 form(fixture());
        for (const Entry& entry : entries()) {
            if (entry.pashtoToEnglish)
                form.getPMean(0);
            else
                form.getEMean(0);
            form.TntButton1->click();
            const QMimeData* copied = QApplication::clipboard()->mimeData();
            QFile rtf(path(entry.name + "-rtf.rtf"));
            QVERIFY(rtf.open(QIODevice::WriteOnly) && rtf.write(copied->data("text/rtf")) > 0);
            QFile html(path(entry.name + "-html.html"));
            QVERIFY(html.open(QIODevice::WriteOnly) && html.write(copied->data("text/html")) > 0);
        }
        // Writer reads pasted HTML with its own HTML filter, not as a web page.
        QString error = convert({}, "fodt", {"english-rtf.rtf", "pashto-rtf.rtf"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = convert({"--infilter=HTML (StarWriter)"}, "fodt", {"english-html.html", "pashto-html.html"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = convert({}, "pdf", {"english-rtf.fodt", "pashto-rtf.fodt", "english-html.fodt", "pashto-html.fodt"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void printsEveryLineWithItsTextAndSide_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("entry");
        for (const QString form : {"rtf", "html"}) {
            for (int e = 0; e < 2; ++e) {
                const QString document = entries()[e].name + "-" + form;
                QTest::newRow(document.toUtf8()) << document << e;
            }
        }
    }

    void printsEveryLineWithItsTextAndSide()
    {
        QFETCH(QString, document);
        QFETCH(int, entry);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-bbox", path(document + ".pdf"), "-"});
        QVERIFY(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0);
        double pageWidth = 0;
        const std::vector<PrintedLine> printed = printedLines(pdftotext.readAllStandardOutput(), pageWidth);
        std::vector<Line> expected;
        for (const Line& line : entries()[entry].lines) {
            if (!line.text.isEmpty())
                expected.push_back(line);
        }
        QCOMPARE(printed.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(readingOrder(printed[i], isRightToLeft(expected[i].text)), expected[i].text);
            const double middle = (printed[i].left + printed[i].right) / 2;
            QCOMPARE(QString(middle < pageWidth / 2 ? "left" : "right"), expected[i].side);
        }
        // The two empty headword lines keep their 14 pt between headword and meaning.
        QVERIFY2(printed[1].top - printed[0].top > 3 * 14, "the empty lines lost their height");
    }

    void savesEveryLineWithItsColourSizeAndFont_data() { printsEveryLineWithItsTextAndSide_data(); }

    void savesEveryLineWithItsColourSizeAndFont()
    {
        QFETCH(QString, document);
        QFETCH(int, entry);
        QFile saved(path(document + ".fodt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const SavedDocument odf = savedDocument(saved.readAll());
        const std::vector<Paragraph>& paragraphs = odf.paragraphs;
        const std::vector<Line>& expected = entries()[entry].lines;
        // An RTF reader may take the empty paragraph at the very end for the document's own end.
        QVERIFY2(paragraphs.size() == expected.size() || paragraphs.size() == expected.size() - 1,
                 qPrintable(QString("%1 paragraphs").arg(paragraphs.size())));
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            const Paragraph& p = paragraphs[i];
            QCOMPARE(p.text, expected[i].text);
            if (!expected[i].color.isEmpty())
                QCOMPARE(p.properties.count("fo:color") ? p.properties.at("fo:color") : "none", expected[i].color);
            // Arabic-script text takes the size and font of its script, other text the Western ones.
            const bool complex = isRightToLeft(p.text);
            const char* size = complex ? "style:font-size-complex" : "fo:font-size";
            QVERIFY2(p.properties.count(size), qPrintable(QString("line %1 has no %2").arg(i + 1).arg(size)));
            QCOMPARE(pointsOf(p.properties.at(size)), expected[i].points);
            if (expected[i].font.isEmpty())
                continue;
            // The font's name must be the family itself: LibreOffice saves a
            // second font of one family under a numbered name, "PashtoReshad1",
            // which a reader of the name alone takes for a family nobody has.
            const char* font = complex ? "style:font-name-complex" : "style:font-name";
            const QString name = p.properties.count(font) ? p.properties.at(font) : "none";
            QCOMPARE(name, expected[i].font);
            QCOMPARE(odf.fontFamilies.count(name) ? odf.fontFamilies.at(name) : "none", expected[i].font);
        }
    }
};

QTEST_MAIN(LibreOfficePasteTest)
#include "LibreOfficePasteTest.moc"

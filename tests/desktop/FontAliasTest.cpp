// The fontconfig aliases that an install puts in place: fc-match, given the
// system's configuration plus the installed aliases, names for each font
// that copied text carries the family the program itself shows in its place.
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/fonts/FontSubstitutes.h"

namespace {

constexpr int kWaitMs = 60000;

}  // namespace

class FontAliasTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir work_;
    QString config_;  // a fontconfig file: the system's, then the installed aliases

    // The family fc-match picks for `family` with the installed aliases.
    QString matched(const QString& family)
    {
        QProcess match;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FONTCONFIG_FILE", config_);
        match.setProcessEnvironment(environment);
        match.start("fc-match", {"-f", "%{family[0]}", family});
        if (!match.waitForFinished(kWaitMs) || match.exitCode() != 0)
            return {};
        return QString::fromUtf8(match.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        varkelo::installFontSubstitutes();
        QVERIFY(work_.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start("cmake", {"--install", VARKELO_BUILD_DIR, "--prefix", work_.path()});
        QVERIFY(install.waitForFinished(kWaitMs));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        const QString aliases = work_.filePath("share/fontconfig/conf.avail/65-varkelo-fonts.conf");
        QVERIFY2(QFile::exists(aliases), qPrintable(aliases + " was not installed"));
        config_ = work_.filePath("fonts.conf");
        QFile file(config_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                  "<fontconfig><include>/etc/fonts/fonts.conf</include><include>%1</include>"
                                  "</fontconfig>\n")
                       .arg(aliases)
                       .toUtf8());
    }

    void copiedFontsResolveAsInTheProgram_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("Pashto text") << "PashtoReshad";
        QTest::newRow("English text") << "Verdana";
        QTest::newRow("the panel's own font") << "MS Sans Serif";
    }

    void copiedFontsResolveAsInTheProgram()
    {
        QFETCH(QString, family);
        const QString shown = QFontInfo(QFont(family)).family();
        QCOMPARE(matched(family), shown);
    }
};

QTEST_MAIN(FontAliasTest)
#include "FontAliasTest.moc"

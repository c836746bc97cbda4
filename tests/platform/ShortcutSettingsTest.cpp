// The global shortcut's setting in varkelo.conf as a user writes it, the
// portal's name for a key, and what the program says where a desktop has
// no global shortcuts.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/hotkey/GlobalShortcut.h"
#include "platform/hotkey/ShortcutKeys.h"
#include "platform/hotkey/ShortcutSettings.h"
#include "StandardErrorCapture.h"

namespace varkelo {

class ShortcutSettingsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;

    // QSettings keeps what it read of a file and trusts its time stamp and
    // size, so rows written within one tick each get a file of their own.
    QString writeSettings(const QByteArray& contents, const QString& folder = QStringLiteral("varkelo"))
    {
        QDir(config_.path()).mkpath(folder);
        QFile file(config_.filePath(folder + QStringLiteral("/varkelo.conf")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(contents);
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        QCOMPARE(ShortcutSettings::filePath(), config_.filePath(QStringLiteral("varkelo/varkelo.conf")));
    }

    void readsTheSetting_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");  // portable text; empty: off
        QTest::addColumn<bool>("problem");

        QTest::newRow("no section") << QByteArray("[Window]\nLeft=3\n") << "Ctrl+Alt+W" << false;
        QTest::newRow("changed") << QByteArray("[Shortcuts]\nLookUpSelection=Ctrl+Shift+F9\n") << "Ctrl+Shift+F9"
                                 << false;
        QTest::newRow("Meta, spaces around")
            << QByteArray("[Shortcuts]\nLookUpSelection = Meta+Alt+D \n") << "Meta+Alt+D" << false;
        QTest::newRow("a function key alone") << QByteArray("[Shortcuts]\nLookUpSelection=F8\n") << "F8" << false;
        // An unquoted comma makes a list of the INI value.
        QTest::newRow("comma key") << QByteArray("[Shortcuts]\nLookUpSelection=Ctrl+Alt+,\n") << "Ctrl+Alt+," << false;
        QTest::newRow("empty: off") << QByteArray("[Shortcuts]\nLookUpSelection=\n") << "" << false;
        QTest::newRow("quoted empty: off") << QByteArray("[Shortcuts]\nLookUpSelection=\"\"\n") << "" << false;
        QTest::newRow("unknown key") << QByteArray("[Shortcuts]\nLookUpSelection=Ctrl+Alt+Foo\n") << "" << true;
        QTest::newRow("two keys") << QByteArray("[Shortcuts]\nLookUpSelection=\"Ctrl+K, Ctrl+L\"\n") << "" << true;
        QTest::newRow("a letter alone") << QByteArray("[Shortcuts]\nLookUpSelection=W\n") << "" << true;
        QTest::newRow("Shift and a letter") << QByteArray("[Shortcuts]\nLookUpSelection=Shift+W\n") << "" << true;
        QTest::newRow("modifiers alone") << QByteArray("[Shortcuts]\nLookUpSelection=Ctrl+Alt\n") << "" << true;
    }

    void readsTheSetting()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        QFETCH(bool, problem);
        const QString file =
            writeSettings(contents, QStringLiteral("rows/") + QString::fromUtf8(QTest::currentDataTag()));
        const ShortcutSettings::Setting setting = ShortcutSettings::read(file);
        QCOMPARE(setting.sequence.toString(QKeySequence::PortableText), expected);
        QCOMPARE(!setting.problem.isEmpty(), problem);
        if (problem) {
            QVERIFY2(setting.problem.startsWith(file + QStringLiteral(": [Shortcuts] LookUpSelection: ")),
                     qPrintable(setting.problem));
            QVERIFY2(setting.problem.endsWith(QStringLiteral("look-up by shortcut is off")),
                     qPrintable(setting.problem));
        }
    }

    void noFileMeansTheDefault()
    {
        QFile::remove(config_.filePath(QStringLiteral("varkelo/varkelo.conf")));
        StandardErrorCapture errors;
        QCOMPARE(ShortcutSettings::lookUpSelection(), QKeySequence(QStringLiteral("Ctrl+Alt+W")));
        QCOMPARE(errors.text(), QString());
        // Reading writes nothing.
        QVERIFY(!QFile::exists(ShortcutSettings::filePath()));
    }

    void anUnusableValueIsOneLineOnStandardError()
    {
        const QString file = writeSettings("[Shortcuts]\nLookUpSelection=Ctrl+Alt+Nowhere\n");
        StandardErrorCapture errors;
        QVERIFY(ShortcutSettings::lookUpSelection().isEmpty());
        QCOMPARE(errors.text(), QStringLiteral("varkelo: %1: [Shortcuts] LookUpSelection: \"Ctrl+Alt+Nowhere\" is not "
                                               "one key with Ctrl, Alt or Meta (such as Ctrl+Alt+W); look-up by "
                                               "shortcut is off\n")
                                    .arg(file));
    }

    // The portal's trigger text: xkbcommon's modifier and key names.
    void portalTriggers_data()
    {
        QTest::addColumn<QKeySequence>("sequence");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("default") << ShortcutSettings::defaultLookUpSelection() << "CTRL+ALT+w";
        QTest::newRow("Meta is LOGO") << QKeySequence(QStringLiteral("Meta+Shift+Z")) << "SHIFT+LOGO+z";
        QTest::newRow("digit") << QKeySequence(QStringLiteral("Ctrl+Alt+0")) << "CTRL+ALT+0";
        QTest::newRow("function key") << QKeySequence(QStringLiteral("F12")) << "F12";
        QTest::newRow("punctuation") << QKeySequence(QStringLiteral("Ctrl+Alt+;")) << "CTRL+ALT+semicolon";
        QTest::newRow("page down") << QKeySequence(QStringLiteral("Alt+PgDown")) << "ALT+Page_Down";
        QTest::newRow("no key") << QKeySequence(QStringLiteral("Ctrl+Alt+Foo")) << "";
    }

    void portalTriggers()
    {
        QFETCH(QKeySequence, sequence);
        QFETCH(QString, trigger);
        QCOMPARE(ShortcutKeys::portalTrigger(sequence[0]), trigger);
    }

    // A Russian layout has no Latin letters; the grab falls back to these places.
    void usPlaces_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("keycode");
        QTest::newRow("Q, first of the top row") << int(Qt::Key_Q) << 24;
        QTest::newRow("W") << int(Qt::Key_W) << 25;
        QTest::newRow("L, last of the middle row") << int(Qt::Key_L) << 46;
        QTest::newRow("M, last of the bottom row") << int(Qt::Key_M) << 58;
        QTest::newRow("1") << int(Qt::Key_1) << 10;
        QTest::newRow("0 after 9") << int(Qt::Key_0) << 19;
        QTest::newRow("slash") << int(Qt::Key_Slash) << 61;
    }

    void usPlaces()
    {
        QFETCH(int, key);
        QFETCH(int, keycode);
        QCOMPARE(int(ShortcutKeys::usKeycodeOf(Qt::Key(key))), keycode);
    }

    // Offscreen stands for any platform with neither an X server nor a portal.
    void aDesktopWithoutGlobalShortcutsIsOneLineOnStandardError()
    {
        GlobalShortcut shortcut;
        QSignalSpy unavailable(&shortcut, &GlobalShortcut::unavailable);
        StandardErrorCapture errors;
        QVERIFY(!shortcut.setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+W"))));
        const QString text = errors.text();
        QCOMPARE(text.count(QLatin1Char('\n')), 1);
        QVERIFY2(text.startsWith(QStringLiteral("varkelo: the shortcut Ctrl+Alt+W is not available: ")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("; look-up by shortcut is off\n")), qPrintable(text));
        QCOMPARE(unavailable.size(), 1);

        // Turned off is no news.
        StandardErrorCapture quiet;
        QVERIFY(shortcut.setKeySequence(QKeySequence()));
        QCOMPARE(quiet.text(), QString());
    }
};

}  // namespace varkelo

QTEST_MAIN(varkelo::ShortcutSettingsTest)
#include "ShortcutSettingsTest.moc"

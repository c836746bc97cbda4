#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/DictionaryWarning.h"

using namespace varkelo;

// The program's warning when a user's dictionary file cannot be used.
class DictionaryWarningTest : public QObject {
    Q_OBJECT
private slots:
    void namesTheFileAndTheFaultAndWaitsForOk()
    {
        QApplication::setApplicationName(QStringLiteral("Varkelo v3.0"));
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        warnOfDictionaryFault("/home/u/.local/share/varkelo/dictionary.vkd: the checksum does not match");
        QCOMPARE(title, QStringLiteral("Varkelo v3.0"));
        QCOMPARE(icon, QMessageBox::Warning);
        QVERIFY(text.contains(QStringLiteral("built-in dictionary is used")));
        QVERIFY(
            text.contains(QStringLiteral("/home/u/.local/share/varkelo/dictionary.vkd: the checksum does not match")));
    }
};

QTEST_MAIN(DictionaryWarningTest)
#include "DictionaryWarningTest.moc"

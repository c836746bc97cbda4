#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "platform/rich/TRichEdit98.h"
#include "PaintCount.h"

using namespace varkelo;

namespace {

// Raises a paste, which is no key.
class PastingBox : public TRichEdit98 {
public:
    void paste(const QString& text)
    {
        QMimeData pasted;
        pasted.setText(text);
        insertFromMimeData(&pasted);
    }
};

}  // namespace

class RichEditBoxTest : public QObject {
    Q_OBJECT

private slots:
    // A typed change is painted before changed is raised, with the text and
    // caret the key left, and changed still comes within the key's handling,
    // once; a change that no key made is raised at once, painted later.
    void aTypedChangeIsOnTheScreenBeforeItIsRaised_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("a letter") << int(Qt::Key_B) << "b"
                                  << "ab";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << ""
                                   << "";
    }

    void aTypedChangeIsOnTheScreenBeforeItIsRaised()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, after);
        PastingBox box;
        box.resize(232, 23);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.paste(QStringLiteral("a"));
        QApplication::processEvents();

        PaintCount paints(*box.viewport());
        int paintsWhenRaised = -1;
        QString textWhenRaised;
        int caretWhenRaised = -1;
        connect(&box, &TRichEdit98::changed, this, [&] {
            paintsWhenRaised = paints.count;
            textWhenRaised = box.Text();
            caretWhenRaised = box.textCursor().position();
        });
        QSignalSpy changes(&box, &TRichEdit98::changed);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(paintsWhenRaised, 1);
        QCOMPARE(textWhenRaised, after);
        QCOMPARE(caretWhenRaised, int(after.size()));

        paints.count = 0;
        box.paste(QStringLiteral("c"));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(paints.count, 0);
    }
};

QTEST_MAIN(RichEditBoxTest)
#include "RichEditBoxTest.moc"

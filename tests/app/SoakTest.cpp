// Random events on the main window, as an impatient user and a hostile
// clipboard would make them, with the window's promises checked after each:
// every selection is -1 or a row of its list, the meaning panel shows the
// entry the event may show or stays as it was, the direction flag matches
// the checked button, and the search box holds one line of at most 30
// characters. A few seconds by default; for a long run:
//   VARKELO_SOAK_EVENTS=200000 VARKELO_SOAK_SEED=7 SoakTest
// (scripts/soak.sh does that with a fresh seed).
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QtTest>

#include <memory>
#include <random>
#include <string_view>

#include "core/DictionaryImage.h"
#include "platform/controls/TTntListBox.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TTntRichEdit.h"
#include "platform/text/Utf16Text.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"
#include "app/Unit2.h"

using namespace varkelo;

namespace {

constexpr int kDefaultEvents = 1500;
constexpr unsigned kDefaultSeed = 20261213;

Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"A", u"Abandon", u"Clinical", u"Sharp", u"Tea ", u"Teat", u"But", u"But", u"prefer ", u"Zyme"};
    d.pmean = {u"\u0627\u0644\u0641",
               u"\u067E\u0631\u06D0\u069A\u0648\u062F\u0644",
               u"",
               u"\u062A\u06D0\u0631\u0647",
               u"\u0686\u0627\u06CC ",
               u"\u062A\u064A",
               u"\u0645\u06AB\u0631",
               u"\u062E\u0648",
               u"\u063A\u0648\u0631\u0647",
               u"\u0627\u0646\u0632\u0627\u06CC\u0645"};
    d.pword = {u"\u0627", u"\u0627\u0628\u0644", u"\u0627\u0628\u0644 ", u"\u0634\u0647", u"\u069A\u0647", u"\u06AB"};
    d.emean = {u"THE FIRST LETTER", u"bare ", u"barefooted", u"is", u"good", u"the letter gaf"};
    return d;
}

int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

bool isOneLineOfWholeCharacters(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if ((unit >= 0x0A && unit <= 0x0D) || unit == 0x85 || unit == 0x2028 || unit == 0x2029)
            return false;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(unit))
            return false;
    }
    return true;
}

// Which list's selection an event may bring into the meaning panel.
enum class Shows { Nothing, ActiveList, Eword, Pword };

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form_;
    std::mt19937 random_;

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    QStringList panelLines() const
    {
        QStringList lines;
        for (QTextBlock b = form_->reMean->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        return lines;
    }

    static QStringList entryLines(const ImageWordList& headwords, const ImageWordList& meanings, int index)
    {
        return {QString(), toQString(headwords[index]), QString(), QString(), toQString(meanings[index]), QString()};
    }

    // Text from every corner of UTF-16: letters of both scripts, every kind
    // of line break, controls, lone and paired surrogates, noncharacters.
    QString randomText()
    {
        static const char16_t pool[] = {
            u'a',   u'S',   u't',   u' ',   u'-',   u'\u0627', u'\u0628', u'\u06AB', u'\u069A', u'\n',
            u'\r',  u'\v',  u'\f',  u'\t',  u'\0',  u'\x1B',   u'\u0085', u'\u2028', u'\u2029', 0xD800,
            0xDBFF, 0xDC00, 0xDFFF, 0xFDD0, 0xFDD1, 0xFFFE,    0xFFFF,    0xFEFF,    0x202E};
        QString text;
        const int length = below(45);
        for (int i = 0; i < length; ++i)
            text += QChar(pool[below(std::size(pool))]);
        return text;
    }

    void pressKey()
    {
        static const char keys[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789;',./[]-=` ";
        static const Qt::Key moves[] = {Qt::Key_Up,     Qt::Key_Down, Qt::Key_Return, Qt::Key_Backspace,
                                        Qt::Key_Delete, Qt::Key_Home, Qt::Key_End,    Qt::Key_Left};
        if (below(4) == 0)
            QTest::keyClick(form_->re1, moves[below(std::size(moves))],
                            below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        else
            QTest::keyClick(form_->re1, keys[below(std::size(keys) - 1)]);
    }

    void clickRow(TTntListBox* list)
    {
        const QModelIndex row = list->model()->index(below(list->model()->rowCount()), 0);
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    }

    Shows playOneEvent()
    {
        if (!form_->isVisible()) {
            form_->Show1->trigger();
            return Shows::Nothing;
        }
        switch (below(12)) {
        case 0:
        case 1:
        case 2:
        case 3: pressKey(); return Shows::ActiveList;
        case 4:
            QApplication::clipboard()->setText(randomText());
            form_->re1->paste();
            return Shows::ActiveList;
        case 5: clickRow(form_->eword); return Shows::Eword;
        case 6: clickRow(form_->pword); return Shows::Pword;
        case 7: (below(2) ? form_->TntRadioButton1 : form_->TntRadioButton2)->click(); return Shows::Nothing;
        case 8: form_->TntButton1->click(); return Shows::Nothing;
        case 9:
            (below(2) ? form_->TntButton2 : form_->TntButton3)->click();
            if (below(2))
                form_->frmHelp->hide();
            return Shows::Nothing;
        case 10: form_->Hide1->trigger(); return Shows::Nothing;
        default: form_->Show1->trigger(); return Shows::Nothing;
        }
    }

    // The window's promises after an event; an empty text when all hold.
    QString brokenPromise(Shows shows, const QStringList& panelBefore) const
    {
        const DictionaryImage& d = form_->dictionary();
        const int e = form_->eword->ItemIndex();
        const int p = form_->pword->ItemIndex();
        if (e < -1 || e >= static_cast<int>(d.eword().size()) || p < -1 || p >= static_cast<int>(d.pword().size()))
            return QStringLiteral("a selection outside its list: %1, %2").arg(e).arg(p);
        if (form_->pashtoToEnglish != form_->TntRadioButton2->isChecked() ||
            form_->TntRadioButton1->isChecked() == form_->TntRadioButton2->isChecked() ||
            form_->re1->Pashto() != form_->pashtoToEnglish)
            return QStringLiteral("the direction flag, the buttons and the box disagree");
        const QString text = form_->re1->Text();
        if (text.size() > 30 || form_->re1->document()->blockCount() != 1 || !isOneLineOfWholeCharacters(text))
            return QStringLiteral("the search box holds more than one short line of whole characters: ") + text;
        const QStringList panel = panelLines();
        if (panel == panelBefore)
            return {};
        const bool pashto = shows == Shows::Pword || (shows == Shows::ActiveList && form_->pashtoToEnglish);
        const int index = pashto ? p : e;
        if (shows == Shows::Nothing || index < 0 ||
            panel != (pashto ? entryLines(d.pword(), d.emean(), index) : entryLines(d.eword(), d.pmean(), index)))
            return QStringLiteral("the panel changed to what the event may not show: ") + panel.join('|');
        return {};
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void randomEventsKeepTheWindowsPromises()
    {
        const int events = fromEnvironment("VARKELO_SOAK_EVENTS", kDefaultEvents);
        const unsigned seed = static_cast<unsigned>(fromEnvironment("VARKELO_SOAK_SEED", kDefaultSeed));
        qInfo("%d events from seed %u", events, seed);
        random_.seed(seed);
        form_ = std::make_unique<TForm1>(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        for (int event = 1; event <= events; ++event) {
            const QStringList panelBefore = panelLines();
            const Shows shows = playOneEvent();
            const QString broken = brokenPromise(shows, panelBefore);
            if (!broken.isEmpty())
                QFAIL(qPrintable(QStringLiteral("event %1 of seed %2: %3").arg(event).arg(seed).arg(broken)));
        }
    }

    void cleanup() { form_.reset(); }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"

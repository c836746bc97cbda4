#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "platform/controls/TTntListBox.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TTntRichEdit.h"
#include "platform/shell/MenuCaptionStyle.h"
#include "platform/shell/TJvBalloonHint.h"
#include "platform/shell/TJvFormMagnet.h"
#include "platform/shell/TJvPopupMenu.h"
#include "platform/shell/TJvTrayIcon.h"
#include "platform/shell/TSkinData.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"
#include "app/Unit2.h"

using namespace varkelo;

namespace {

Dictionary fixture()
{
    Dictionary d;
    d.eword = {u"Apple", u"Book", u"Tea"};
    d.pmean = {u"\u0645\u06BC\u0647", u"\u06A9\u062A\u0627\u0628", u"\u0686\u0627\u06CC"};
    d.pword = {u"\u0627\u0648\u0628\u0647", u"\u06A9\u0648\u0631"};
    d.emean = {u"water", u"house"};
    return d;
}

// What became of the program after an action: the main window's state and
// whether the application was told to end.
struct Outcome {
    bool visible;
    bool ending;
};

constexpr int kStillRunning = 42;

// Runs `action` inside the application's event loop and reports whether it
// ended the loop, as closing the main window for good does.
Outcome runInEventLoop(TForm1& form, const std::function<void()>& action)
{
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    QTimer::singleShot(0, &form, [&] {
        action();
        fallback.start(100);
    });
    const int result = QCoreApplication::exec();
    return {form.isVisible(), result == 0};
}

// Columns of ink in `rect` of `image`: pixels much darker than the row's
// background, which is what the text of a menu item is.
std::pair<int, int> inkColumns(const QImage& image, const QRect& rect)
{
    const int background = qGray(image.pixel(rect.left() + 1, rect.top() + 1));
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (background - qGray(image.pixel(x, y)) > 80) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    QWidget* control(const QString& name) const
    {
        const std::map<QString, QWidget*> controls = {
            {"Form1", form.get()},
            {"grp1", form->grp1},
            {"TntRadioButton1", form->TntRadioButton1},
            {"TntRadioButton2", form->TntRadioButton2},
            {"pnl1", form->pnl1},
            {"re1", form->re1},
            {"eword", form->eword},
            {"pword", form->pword},
            {"TntGroupBox1", form->TntGroupBox1},
            {"TntButton1", form->TntButton1},
            {"TntButton2", form->TntButton2},
            {"TntButton3", form->TntButton3},
            {"reMean", form->reMean},
        };
        const auto found = controls.find(name);
        return found == controls.end() ? nullptr : found->second;
    }

    QString nameOf(QWidget* widget) const
    {
        for (const char* name : {"re1", "TntRadioButton1", "TntRadioButton2", "eword", "pword", "reMean", "TntButton1",
                                 "TntButton2", "TntButton3", "grp1", "pnl1", "TntGroupBox1"})
            if (control(name) == widget)
                return name;
        return widget ? widget->metaObject()->className() : QStringLiteral("nothing");
    }

    // Decides the start from the command line as the program's entry does.
    void startForm(const QStringList& arguments = {})
    {
        std::vector<std::string> switches;
        for (const QString& argument : arguments)
            switches.push_back(argument.toStdString());
        form = std::make_unique<TForm1>(fixture(),
                                        isStartupSwitch(switches) ? TForm1::Start::AtLogIn : TForm1::Start::ByUser);
        if (form->isVisible())
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    QPoint desktopCentreFor(const QWidget& window) const
    {
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = window.frameGeometry().size();
        return {std::max(0, (desktop.width() - outer.width()) / 2),
                std::max(0, (desktop.height() - outer.height()) / 2)};
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void cleanup() { form.reset(); }

    void startupSwitchDecidesWhetherTheWindowShows_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no argument") << QStringList{} << true;
        QTest::newRow("/startup") << QStringList{"/startup"} << false;
        QTest::newRow("quoted /startup") << QStringList{"\"/startup\""} << false;
        QTest::newRow("capital letter") << QStringList{"/Startup"} << true;
        QTest::newRow("minus sign") << QStringList{"-startup"} << true;
        QTest::newRow("second argument after") << QStringList{"/startup", "x"} << true;
        QTest::newRow("second argument before") << QStringList{"x", "/startup"} << true;
    }

    void startupSwitchDecidesWhetherTheWindowShows()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, shown);
        startForm(arguments);
        QCOMPARE(form->isVisible(), shown);
        // Whatever the start, the direction and the panel's reading order are set.
        QVERIFY(!form->pashtoToEnglish);
        QCOMPARE(form->reMean->BiDiMode(), bdRightToLeft);
        // The icon docks once the window's first frame is out, or at once with no window to wait for.
        QVERIFY(!form->JvTrayIcon1->Active());
        QTRY_VERIFY(form->JvTrayIcon1->Active());
    }

    void windowSettings()
    {
        startForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Varkelo v3.0"));
        QCOMPARE(form->size(), QSize(586, 316));
        QCOMPARE(form->minimumSize(), QSize(586, 316));
        QCOMPARE(form->maximumSize(), QSize(586, 316));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(varkelo::namedFamily(form->font()), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form->font().pixelSize(), 11);
        const QList<QSize> sizes = form->windowIcon().availableSizes();
        for (const int pixels : {48, 40, 32, 16})
            QVERIFY2(sizes.contains(QSize(pixels, pixels)), qPrintable(QString::number(pixels)));
        const QList<QSize> traySizes = form->JvTrayIcon1->Icon().availableSizes();
        QCOMPARE(traySizes, QList<QSize>{QSize(16, 16)});
        QVERIFY(form->JvFormMagnet1->Active());
        QCOMPARE(form->JvFormMagnet1->Area(), 20);
        QVERIFY(form->JvBalloonHint1->UseBalloonAsApplicationHint());
    }

    void controlsAreWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fontFamily");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("rightToLeft");
        const QString form = "MS Sans Serif";
        const QString pashto = "PashtoReshad";
        QTest::newRow("grp1") << "grp1"
                              << "Form1" << QRect(4, 0, 257, 313) << "Word" << form << 11 << false;
        QTest::newRow("TntRadioButton1") << "TntRadioButton1"
                                         << "grp1" << QRect(8, 20, 105, 17) << "English to Pashto" << form << 11
                                         << false;
        QTest::newRow("TntRadioButton2") << "TntRadioButton2"
                                         << "grp1" << QRect(124, 20, 116, 17) << QStringLiteral("پښتو نه انګريزۍ ته")
                                         << pashto << 13 << true;
        QTest::newRow("pnl1") << "pnl1"
                              << "grp1" << QRect(8, 38, 232, 23) << "" << form << 11 << false;
        QTest::newRow("eword") << "eword"
                               << "grp1" << QRect(8, 64, 105, 241) << "" << form << 11 << false;
        QTest::newRow("pword") << "pword"
                               << "grp1" << QRect(115, 64, 126, 241) << "" << pashto << 16 << true;
        QTest::newRow("TntGroupBox1") << "TntGroupBox1"
                                      << "Form1" << QRect(268, 0, 313, 313) << "Meaning" << form << 11 << false;
        QTest::newRow("TntButton1") << "TntButton1"
                                    << "TntGroupBox1" << QRect(8, 24, 105, 25) << "&Copy" << form << 11 << false;
        QTest::newRow("TntButton2") << "TntButton2"
                                    << "TntGroupBox1" << QRect(168, 24, 66, 25) << "Help" << form << 11 << false;
        QTest::newRow("TntButton3") << "TntButton3"
                                    << "TntGroupBox1" << QRect(240, 24, 66, 25) << QStringLiteral("كارونه") << pashto
                                    << 13 << false;
        // Stored left to right, the panel reads right to left from the window's start-up on.
        QTest::newRow("reMean") << "reMean"
                                << "TntGroupBox1" << QRect(8, 56, 297, 249) << "" << form << 11 << true;
    }

    void controlsAreWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, fontFamily);
        QFETCH(int, fontPixels);
        QFETCH(bool, rightToLeft);
        startForm();
        QWidget* widget = control(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget(), control(parent));
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(widget->isVisible());
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(box->title(), caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), caption);
        else
            QVERIFY(caption.isEmpty());
        QCOMPARE(varkelo::namedFamily(widget->font()), fontFamily);
        // Shown in an installed family, so Qt never searches fontconfig's
        // fallbacks for it, and in the one the family's substitutes give.
        const QString shown = widget->font().family();
        QVERIFY2(QFontDatabase::hasFamily(shown), qPrintable(shown));
        QCOMPARE(QFontInfo(widget->font()).family(), shown);
        QCOMPARE(QFontInfo(QFont(fontFamily)).family(), shown);
        QCOMPARE(widget->font().pixelSize(), fontPixels);
        QCOMPARE(widget->layoutDirection() == Qt::RightToLeft, rightToLeft);
    }

    // With the installed stand-ins for the named fonts, no caption is cut off.
    void everyCaptionFitsItsControl()
    {
        startForm();
        for (QRadioButton* button : {form->TntRadioButton1, form->TntRadioButton2}) {
            const QStyle* style = button->style();
            const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) +
                               button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(needed <= button->width(), qPrintable(button->text() + " needs " + QString::number(needed)));
        }
        for (QPushButton* button : {form->TntButton1, form->TntButton2, form->TntButton3}) {
            const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) + 8;
            QVERIFY2(needed <= button->width(), qPrintable(button->text() + " needs " + QString::number(needed)));
        }
    }

    void searchBoxFillsItsPanel()
    {
        startForm();
        QCOMPARE(form->re1->parentWidget(), form->pnl1);
        QCOMPARE(form->re1->geometry(), QRect(QPoint(0, 0), form->pnl1->size()));
    }

    void focusStartsInTheSearchBox()
    {
        startForm();
        QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("re1"));
        QTest::keyClicks(QApplication::focusWidget(), "Bo");
        QCOMPARE(form->eword->ItemIndex(), 1);
    }

    void tabVisitsTheTabStopsInOrder_data()
    {
        QTest::addColumn<bool>("pashtoChecked");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("visits");
        const QStringList forwardEnglish = {"TntRadioButton1", "eword",      "pword",      "reMean",
                                            "TntButton1",      "TntButton2", "TntButton3", "re1"};
        QStringList forwardPashto = forwardEnglish;
        forwardPashto[0] = "TntRadioButton2";
        QStringList backwardEnglish = {"TntButton3", "TntButton2", "TntButton1",      "reMean",
                                       "pword",      "eword",      "TntRadioButton1", "re1"};
        QTest::newRow("Tab, English to Pashto checked") << false << false << forwardEnglish;
        QTest::newRow("Shift+Tab, English to Pashto checked") << false << true << backwardEnglish;
        QTest::newRow("Tab, Pashto to English checked") << true << false << forwardPashto;
    }

    void tabVisitsTheTabStopsInOrder()
    {
        QFETCH(bool, pashtoChecked);
        QFETCH(bool, backwards);
        QFETCH(QStringList, visits);
        startForm();
        if (pashtoChecked)
            form->TntRadioButton2->click();
        form->re1->SetFocus();
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("re1"));
        QStringList seen;
        for (qsizetype i = 0; i < visits.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (backwards)
                QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(focused, Qt::Key_Tab);
            seen << nameOf(QApplication::focusWidget());
        }
        QCOMPARE(seen, visits);
    }

    void firstShowingIsCentredOnTheDesktop_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("normal start") << QStringList{};
        QTest::newRow("shown from the tray after /startup") << QStringList{"/startup"};
    }

    void firstShowingIsCentredOnTheDesktop()
    {
        QFETCH(QStringList, arguments);
        startForm(arguments);
        if (!form->isVisible())
            form->Show1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->frameGeometry().topLeft(), desktopCentreFor(*form));
        QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("re1"));
    }

    void laterShowingsKeepThePlace()
    {
        startForm();
        const QPoint place(100, 120);
        form->move(place);
        QTRY_COMPARE(form->frameGeometry().topLeft(), place);
        form->Hide1->trigger();
        QVERIFY(!form->isVisible());
        emit form->JvTrayIcon1->doubleClicked();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->frameGeometry().topLeft(), place);
    }

    void stateIsKeptWhileHidden()
    {
        startForm();
        QTest::keyClicks(form->re1, "Te");
        const QString panel = form->reMean->toPlainText();
        form->close();
        QVERIFY(!form->isVisible());
        form->Show1->trigger();
        QCOMPARE(form->re1->Text(), QStringLiteral("Te"));
        QCOMPARE(form->eword->ItemIndex(), 2);
        QCOMPARE(form->reMean->toPlainText(), panel);
    }

    void closingShowingAndHidingFollowTheStateTable_data()
    {
        QTest::addColumn<bool>("startHidden");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("visibleAfter");
        QTest::addColumn<bool>("ending");
        QTest::newRow("Shown, close request") << false << "close" << false << false;
        QTest::newRow("Shown, Hide") << false << "Hide" << false << false;
        QTest::newRow("Shown, double click") << false << "double click" << true << false;
        QTest::newRow("Shown, Show") << false << "Show" << true << false;
        QTest::newRow("Shown, Exit") << false << "Exit" << false << true;
        QTest::newRow("Shown, termination") << false << "termination" << false << true;
        QTest::newRow("Resident, double click") << true << "double click" << true << false;
        QTest::newRow("Resident, Show") << true << "Show" << true << false;
        QTest::newRow("Resident, Hide") << true << "Hide" << false << false;
        QTest::newRow("Resident, close request") << true << "close" << false << true;
        QTest::newRow("Resident, Exit") << true << "Exit" << false << true;
        QTest::newRow("Resident, termination") << true << "termination" << false << true;
    }

    void closingShowingAndHidingFollowTheStateTable()
    {
        QFETCH(bool, startHidden);
        QFETCH(QString, event);
        QFETCH(bool, visibleAfter);
        QFETCH(bool, ending);
        startForm(startHidden ? QStringList{"/startup"} : QStringList{});
        const std::map<QString, std::function<void()>> events = {
            {"close", [&] { form->close(); }},
            {"Hide", [&] { form->Hide1->trigger(); }},
            {"Show", [&] { form->Show1->trigger(); }},
            {"double click", [&] { emit form->JvTrayIcon1->doubleClicked(); }},
            {"Exit", [&] { form->Exit1->trigger(); }},
            {"termination", [&] { form->Exit(); }},
        };
        const Outcome outcome = runInEventLoop(*form, events.at(event));
        QCOMPARE(outcome.visible, visibleAfter);
        QCOMPARE(outcome.ending, ending);
        QCOMPARE(form->exitRequested, event == "Exit" || event == "termination");
        if (visibleAfter)
            QTRY_VERIFY(form->isActiveWindow());
    }

    void minimisedWindowCountsAsShowing()
    {
        startForm();
        form->showMinimized();
        QVERIFY(form->isVisible());
        const Outcome closed = runInEventLoop(*form, [&] { form->close(); });
        QVERIFY(!closed.ending);
        QVERIFY(!closed.visible);
        form->Show1->trigger();
        QVERIFY(!form->isMinimized());
        QVERIFY(form->isVisible());
    }

    // Another start of the program, or a lookup, asks the window to show:
    // from the tray or minimised, it ends up shown, active and
    // typing into the search box, wherever the focus was left.
    void aRequestToShowBringsTheWindowToTheSearchBox_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("in the tray after /startup") << "startup";
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("shown, focus on a button") << "shown";
    }

    void aRequestToShowBringsTheWindowToTheSearchBox()
    {
        QFETCH(QString, before);
        startForm(before == "startup" ? QStringList{"/startup"} : QStringList{});
        if (before != "startup") {
            form->TntButton2->setFocus();
            if (before == "minimised")
                form->showMinimized();
        }
        form->BringToFront({});
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(form->isVisible());
        QVERIFY(!form->isMinimized());
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("re1"));
        QTest::keyClicks(QApplication::focusWidget(), "Te");
        QCOMPARE(form->eword->ItemIndex(), 2);
    }

    void sessionEndIsRefusedOnlyWhileTheWindowShows()
    {
        startForm();
        QVERIFY(!form->CloseQuery());
        QVERIFY(!form->isVisible());
        QVERIFY(form->CloseQuery());
        QVERIFY(!form->exitRequested);
    }

    void exitTakesTheHelpWindowAlong()
    {
        startForm();
        TfrmHelp& help = *form->frmHelp;
        help.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const Outcome outcome = runInEventLoop(*form, [&] { form->Exit1->trigger(); });
        QVERIFY(outcome.ending);
        QVERIFY(!help.isVisible());
    }

    void closingTheHelpWindowLeavesTheProgramRunning()
    {
        startForm({"/startup"});
        TfrmHelp& help = *form->frmHelp;
        help.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const Outcome outcome = runInEventLoop(*form, [&] { help.close(); });
        QVERIFY(!outcome.ending);
    }

    void trayMenuHasItsItemsInOrder()
    {
        startForm();
        const QList<QAction*> actions = form->JvPopupMenu1->actions();
        QCOMPARE(actions, (QList<QAction*>{form->Show1, form->Hide1, form->N1, form->Exit1}));
        QCOMPARE(form->Show1->text(), QStringLiteral("Show"));
        QCOMPARE(form->Hide1->text(), QStringLiteral("Hide"));
        QVERIFY(form->N1->isSeparator());
        QCOMPARE(form->Exit1->text(), QStringLiteral("Exit"));
        QCOMPARE(form->JvTrayIcon1->PopupMenu(), form->JvPopupMenu1);
        QCOMPARE(form->JvPopupMenu1->layoutDirection(), Qt::LeftToRight);
    }

    void trayMenuCaptionsLineUpAtTheirRightEnds()
    {
        startForm();
        TJvPopupMenu* menu = form->JvPopupMenu1;
        menu->adjustSize();
        const QImage image = menu->grab().toImage();
        QList<std::pair<int, int>> ink;
        for (QAction* action : {form->Show1, form->Hide1, form->Exit1}) {
            // The menu has no images, so the caption area starts at the narrowest
            // image column; the rows next to the menu's frame lines are left out.
            const QRect item = MenuCaptionStyle::CaptionRect(menu->actionGeometry(action), 0).adjusted(0, 2, 0, -2);
            ink << inkColumns(image, item);
            QVERIFY2(ink.last().first >= 0, qPrintable(action->text() + " drew no caption"));
            QVERIFY(ink.last().second > item.center().x());
        }
        // Glyphs end a few pixels apart within their advance ("w" against "e").
        for (const auto& [first, last] : ink)
            QVERIFY2(std::abs(last - ink.first().second) <= 3,
                     qPrintable(QString("right ends %1 and %2").arg(last).arg(ink.first().second)));
        // "Show" is clearly wider than "Exit": right-aligned, their left ends differ.
        QVERIFY2(ink[2].first - ink[0].first > 5,
                 qPrintable(QString("left ends %1 and %2").arg(ink[0].first).arg(ink[2].first)));
    }

    void trayTooltipHasFourLines()
    {
        startForm();
        const QStringList lines = form->JvTrayIcon1->ShownHint().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral(":: Varkelo :: v3.0,"));
        QCOMPARE(lines[1], QString());
        QVERIFY(!lines[2].isEmpty());
        QVERIFY(!lines[3].isEmpty());
    }

    void trayTooltipIsCutAtTheLimit_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shown");
        const QString a126(126, 'a');
        QTest::newRow("short, CR LF becomes a line break") << "one\r\ntwo"
                                                           << "one\ntwo";
        QTest::newRow("exactly the limit") << QString(127, 'b') << QString(127, 'b');
        QTest::newRow("longer is cut") << QString(200, 'c') << QString(127, 'c');
        QTest::newRow("cut inside a line break drops the half") << a126 + "\r\nx" << a126;
        QTest::newRow("line break before the limit stays") << QString(125, 'd') + "\r\nx" << QString(125, 'd') + "\n";
    }

    void trayTooltipIsCutAtTheLimit()
    {
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        TJvTrayIcon tray(nullptr);
        tray.SetHint(hint);
        QCOMPARE(tray.Hint(), hint);
        QCOMPARE(tray.ShownHint(), shown);
    }

    void skinGivesOneLookToEveryWindow()
    {
        startForm();
        QVERIFY(form->SkinData1->Active());
        const QColor face = TSkinData::Palette().color(QPalette::Window);
        TfrmHelp help;
        QCOMPARE(form->palette().color(QPalette::Window), face);
        QCOMPARE(help.palette().color(QPalette::Window), face);
        QCOMPARE(form->JvPopupMenu1->palette().color(QPalette::Window), face);
        QCOMPARE(form->style()->name(), help.style()->name());
    }

    void balloonShowsHintsAndNothingWithoutOne()
    {
        startForm();
        QWidget withHint;
        withHint.setToolTip("A hint");
        withHint.show();
        QVERIFY(QTest::qWaitForWindowExposed(&withHint));
        QHelpEvent onHint(QEvent::ToolTip, QPoint(5, 5), withHint.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&withHint, &onHint);
        auto* balloon = qobject_cast<QLabel*>(form->JvBalloonHint1->ShownBalloon());
        QVERIFY(balloon);
        QCOMPARE(balloon->text(), QStringLiteral("A hint"));
        QTest::mouseClick(&withHint, Qt::LeftButton);
        QVERIFY(!form->JvBalloonHint1->ShownBalloon());

        // None of the main window's controls has a hint: no balloon anywhere.
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            QHelpEvent onControl(QEvent::ToolTip, QPoint(1, 1), widget->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(widget, &onControl);
            QVERIFY2(!form->JvBalloonHint1->ShownBalloon(), qPrintable(nameOf(widget)));
        }
    }

    void magnetPullsTheWindowToTheWorkAreaAndDragsGluedWindows()
    {
        startForm();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget glued;
        glued.resize(120, 80);
        glued.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glued));
        form->move(area.left() + 100, area.top() + 150);
        QTRY_COMPARE(form->frameGeometry().topLeft(), area.topLeft() + QPoint(100, 150));
        glued.move(form->frameGeometry().right() + 1, form->frameGeometry().top() + 10);
        QTRY_COMPARE(glued.frameGeometry().left(), form->frameGeometry().right() + 1);

        form->move(area.left() + 15, area.top() + 150);
        QTRY_COMPARE(form->frameGeometry().topLeft(), area.topLeft() + QPoint(0, 150));
        QTRY_COMPARE(glued.frameGeometry().left(), form->frameGeometry().right() + 1);
        QCOMPARE(glued.frameGeometry().top(), form->frameGeometry().top() + 10);
    }
};

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"

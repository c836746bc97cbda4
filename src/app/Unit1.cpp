#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <utility>

#include "core/ArabicLetters.h"
#include "core/EntryComposition.h"
#include "core/FormFinder.h"
#include "core/SearchFold.h"
#include "platform/controls/TTntListBox.h"
#include "platform/input/VirtualKey.h"
#include "platform/rich/TTntRichEdit.h"
#include "platform/shell/FrameCentring.h"
#include "platform/shell/TJvTrayIcon.h"
#include "platform/shell/TaskbarButton.h"
#include "platform/shell/WindowActivation.h"
#include "platform/text/Utf16Text.h"
#include "app/ExRichEdit.h"
#include "app/HelpDocuments.h"
#include "app/MainWindowBuilder.h"
#include "app/Unit2.h"

namespace varkelo {

const TForm1::Direction TForm1::kEnglishDirection{false, Qt::LeftToRight, kEnglishFont, 8, "Search English words"};
const TForm1::Direction TForm1::kPashtoDirection{true, Qt::RightToLeft, kPashtoFont, 12, "Search Pashto words"};

TForm1::TForm1(DictionaryImage dictionary, Start start, QWidget* parent)
    : QWidget(parent), dictionary_(std::move(dictionary)), start_(start)
{
    // The controls become this window's own members: its code and its tests name them directly.
    static_cast<MainWindowControls&>(*this) =
        MainWindowBuilder(*this, dictionary_).Build([this] { return CloseQuery(); });
    re1->setAccessibleName(QString::fromLatin1(kEnglishDirection.searchName));
    connectHandlers();
    buildTabOrder();
    FormCreate();
    frmHelp = new TfrmHelp(this);
    taskbarButton_ = new TaskbarButton(this, {frmHelp});
    connect(taskbarButton_, &TaskbarButton::closeRequested, this, &QWidget::close);
}

TForm1::~TForm1() = default;

void TForm1::connectHandlers()
{
    connect(Show1, &QAction::triggered, this, &TForm1::Show1Click);
    connect(Hide1, &QAction::triggered, this, &TForm1::Hide1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(JvTrayIcon1, &TJvTrayIcon::doubleClicked, this, &TForm1::JvTrayIcon1DblClick);
    connect(re1, &TRichEdit98::changed, this, &TForm1::re1Change);
    re1->OnKeyDown = [this](std::uint16_t& key, Qt::KeyboardModifiers shift) { re1KeyDown(key, shift); };
    connect(eword, &TTntListBox::clicked, this, &TForm1::ewordClick);
    connect(pword, &TTntListBox::clicked, this, &TForm1::pwordClick);
    // A button reports only when it becomes checked; choosing the checked one raises nothing.
    connect(TntRadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            TntRadioButton1Click();
    });
    connect(TntRadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            TntRadioButton2Click();
    });
    connect(TntButton1, &QPushButton::clicked, this, &TForm1::TntButton1Click);
    connect(TntButton2, &QPushButton::clicked, this, &TForm1::TntButton2Click);
    connect(TntButton3, &QPushButton::clicked, this, &TForm1::TntButton3Click);
}

QList<QWidget*> TForm1::tabSequence() const
{
    return {re1, TntRadioButton1, TntRadioButton2, eword, pword, reMean, TntButton1, TntButton2, TntButton3};
}

void TForm1::buildTabOrder()
{
    const QList<QWidget*> sequence = tabSequence();
    for (qsizetype i = 1; i < sequence.size(); ++i)
        setTabOrder(sequence[i - 1], sequence[i]);
}

void TForm1::FormCreate()
{
    if (start_ == Start::ByUser)
        showWindow();
    else if (!TJvTrayIcon::NotificationAreaExists())
        showMinimisedWindow();
    pashtoToEnglish = false;
    reMean->SetBiDiMode(bdRightToLeft);
}

void TForm1::prepareFirstShowing()
{
    if (!placedOnce_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            FrameCentring::CentreOn(*this, screen->geometry());
        placedOnce_ = true;
    }
    if (!focusWidget()) {
        for (QWidget* control : tabSequence()) {
            if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && !control->isHidden()) {
                control->setFocus();
                break;
            }
        }
    }
}

void TForm1::showRestored()
{
    prepareFirstShowing();
    // Showing a minimised window restores it: the user asked to see it.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void TForm1::showWindow()
{
    showRestored();
    activateWindow();
}

// One request to be activated, with the launch's time: a second one of Qt's
// own, sent when the window maps, moved the focus twice, and Qt did not
// always take the second move as its activation.
void TForm1::BringToFront(const QString& activation)
{
    showRestored();
    re1->SetFocus();
    WindowActivation::activate(*this, activation);
}

void TForm1::LookUp(const QString& text, const QString& activation)
{
    BringToFront(activation);
    SearchFor(text);
}

// The box is emptied even when the direction stays, as a click on the other
// button and back would: the search then runs though the text be the same,
// and the text takes the direction's fonts.
void TForm1::SearchFor(const QString& text)
{
    if (text.isEmpty())
        return;
    QRadioButton* button = holdsArabicLetter(toU16View(text)) ? TntRadioButton2 : TntRadioButton1;
    if (button->isChecked())
        switchDirection(pashtoToEnglish ? kPashtoDirection : kEnglishDirection);
    else
        button->setChecked(true);
    const bool pashto = button == TntRadioButton2;
    const FormFinder finder(pashto ? dictionary_.pword() : dictionary_.eword(), pashto);
    const FoundForm found = finder.find(toU16View(text));
    re1->PasteText(found.index >= 0 ? toQString(found.text) : text);
}

// The window maps minimised rather than showing first. Its place goes to
// the native window before the state does: placing a minimised native
// window restores it.
void TForm1::showMinimisedWindow()
{
    prepareFirstShowing();
    windowHandle()->setGeometry(geometry());
    setWindowState(windowState() | Qt::WindowMinimized);
    show();
}

bool TForm1::CloseQuery()
{
    bool CanClose = true;
    FormCloseQuery(this, CanClose);
    return CanClose;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The main window closing for good ends the program, and its other windows go with it.
    frmHelp->hide();
    QCoreApplication::quit();
}

// A close request while the window shows (minimised counts) only hides it;
// one that reaches the hidden window, or any after "Exit", lets it close.
// Without a notification area a hidden window could never be shown again,
// so there closing ends the program.
void TForm1::FormCloseQuery(QObject*, bool& CanClose)
{
    if (exitRequested || !TJvTrayIcon::NotificationAreaExists())
        return;
    if (isVisible())
        CanClose = false;
    hide();
}

void TForm1::JvTrayIcon1DblClick() { showWindow(); }

void TForm1::Show1Click() { showWindow(); }

void TForm1::Hide1Click() { hide(); }

void TForm1::Exit1Click() { Exit(); }

void TForm1::Exit()
{
    exitRequested = true;
    close();
}

TTntListBox* TForm1::activeList() const { return pashtoToEnglish ? pword : eword; }

// A row outside the list leaves the selection as it is; the entry then
// shown is the one selected afterwards, none for -1.
void TForm1::showActiveRow(int row)
{
    TTntListBox* list = activeList();
    list->SetItemIndex(row);
    if (pashtoToEnglish)
        getPMean(list->ItemIndex());
    else
        getEMean(list->ItemIndex());
}

void TForm1::re1Change()
{
    const QString text = re1->Text();
    // Text of vowel signs or marks alone asks for nothing, as an empty box does.
    if (!searchFold(toU16View(text)).empty())
        showActiveRow(activeList()->FindString(text));
}

// Down and Up step the active list; they and Enter never reach the box.
void TForm1::re1KeyDown(std::uint16_t& Key, Qt::KeyboardModifiers)
{
    if (Key == vk::Down || Key == vk::Up)
        showActiveRow(activeList()->ItemIndex() + (Key == vk::Down ? 1 : -1));
    else if (Key != vk::Return)
        return;
    Key = 0;
}

void TForm1::ewordClick() { getEMean(eword->ItemIndex()); }

void TForm1::pwordClick() { getPMean(pword->ItemIndex()); }

void TForm1::TntRadioButton1Click() { switchDirection(kEnglishDirection); }

void TForm1::TntRadioButton2Click() { switchDirection(kPashtoDirection); }

// The order matters: the box takes its reading order from pnl1 before the
// alignment is set, so a Pashto paragraph reads right to left; and the fonts
// are set after the box is emptied, so everything typed next takes them.
// Alignment is named against the reading order: taLeftJustify is the start
// edge, the right one for Pashto.
void TForm1::switchDirection(const Direction& direction)
{
    re1->Clear();
    re1->SetFocus();
    pnl1->setLayoutDirection(direction.layout);
    re1->Paragraph().SetAlignment(taLeftJustify);
    pashtoToEnglish = direction.pashtoToEnglish;
    re1->SetDefaultFontName(direction.font);
    re1->SelAttributes().SetName(direction.font);
    re1->SelAttributes().SetSize(direction.points);
    re1->SetDefaultFontSize(direction.points);
    re1->SetFocus();
    re1->SetPashto(direction.pashtoToEnglish);
    re1->setAccessibleName(QString::fromLatin1(direction.searchName));
}

// The old image stays mapped until the lists no longer read it. The panel
// is emptied first: an entry shown before may not exist in the new
// dictionary, and one shown from a list lost its selection with the list.
void TForm1::SwitchDictionary(DictionaryImage dictionary)
{
    const DictionaryImage previous = std::exchange(dictionary_, std::move(dictionary));
    eword->SetItems(dictionary_.eword());
    pword->SetItems(dictionary_.pword());
    reMean->LoadDocument({});
    describeShownEntry({}, {});
    re1Change();
}

void TForm1::getEMean(int Index)
{
    if (Index == -1)
        return;
    const auto i = static_cast<std::size_t>(Index);
    showEntry(kEnglishToPashtoLook, dictionary_.eword()[i], dictionary_.pmean()[i]);
}

void TForm1::getPMean(int Index)
{
    if (Index == -1)
        return;
    const auto i = static_cast<std::size_t>(Index);
    showEntry(kPashtoToEnglishLook, dictionary_.pword()[i], dictionary_.emean()[i]);
}

// The panel's content is composed whole and loaded in one step, so that it
// changes once per entry.
void TForm1::showEntry(const EntryLook& look, std::u16string_view headword, std::u16string_view meaning)
{
    reMean->LoadDocument(composeEntry(look, headword, meaning));
    describeShownEntry(toQString(headword), toQString(meaning));
}

// A screen reader speaks a change of the focused control's description, and
// an entry is shown from the search box or from a list, so all three carry
// the entry, as the panel does: the one with the focus announces it once,
// and none is ever left describing an entry no longer shown.
void TForm1::describeShownEntry(const QString& headword, const QString& meaning)
{
    const QString entry = meaning.trimmed().isEmpty() ? headword.trimmed()
                                                      : headword.trimmed() + QStringLiteral(": ") + meaning.trimmed();
    for (QWidget* control : {static_cast<QWidget*>(reMean), static_cast<QWidget*>(re1), static_cast<QWidget*>(eword),
                             static_cast<QWidget*>(pword)})
        control->setAccessibleDescription(entry);
}

void TForm1::TntButton1Click()
{
    reMean->SelectAll();
    reMean->CopyToClipboard();
    reMean->SetSelLength(0);
}

// Each press reloads the whole text, so edits made in the help view go.
void TForm1::TntButton2Click() { frmHelp->ShowDocument(kEnglishHelpRtf); }

void TForm1::TntButton3Click() { frmHelp->ShowDocument(kPashtoHelpRtf); }

}  // namespace varkelo

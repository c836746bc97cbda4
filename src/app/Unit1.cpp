#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>
#include <QWindow>

#include "core/CommandLine.h"
#include "core/EntryComposition.h"
#include "core/Version.h"
#include "app/ExRichEdit.h"
#include "app/HelpDocuments.h"
#include "app/ProgramIcon.h"
#include "platform/shell/TJvBalloonHint.h"
#include "platform/shell/TJvFormMagnet.h"
#include "platform/shell/TJvPopupMenu.h"
#include "platform/rich/TJvRichEdit.h"
#include "platform/shell/TJvTrayIcon.h"
#include "platform/shell/TSkinData.h"
#include "platform/shell/TaskbarButton.h"
#include "platform/shell/X11Window.h"
#include "platform/controls/TTntListBox.h"
#include "platform/controls/TTntRadioButton.h"
#include "platform/rich/TTntRichEdit.h"
#include "app/Unit2.h"
#include "platform/input/VirtualKey.h"
#include "core/WindowPlacement.h"

namespace varkelo {
namespace {

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QFont fontOf(const QString& family, int pixelHeight)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace

const TForm1::Direction TForm1::kEnglishDirection{false, Qt::LeftToRight, kEnglishFont, 8, "Search English words"};
const TForm1::Direction TForm1::kPashtoDirection{true, Qt::RightToLeft, kPashtoFont, 12, "Search Pashto words"};

TForm1::TForm1(DictionaryImage dictionary, const QStringList& arguments, QWidget* parent)
    : QWidget(parent), dictionary_(std::move(dictionary)), arguments_(arguments)
{
    buildComponents();
    buildControls();
    connectHandlers();
    buildTabOrder();
    FormCreate();
    frmHelp = new TfrmHelp(this);
    taskbarButton_ = new TaskbarButton(this, {frmHelp});
    connect(taskbarButton_, &TaskbarButton::CloseRequested, this, &QWidget::close);
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setWindowIcon(programIcon());
    // A fixed frame with the window menu, minimise and close, but no maximise; above other windows.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(fontOf(QString::fromLatin1(kWindowFont), kWindowFontPixels));
    setFixedSize(586, 316);

    grp1 = new QGroupBox(QStringLiteral("Word"), this);
    grp1->setGeometry(4, 0, 257, 313);
    TntRadioButton1 = new TTntRadioButton(QStringLiteral("English to Pashto"), grp1);
    TntRadioButton1->setGeometry(8, 20, 105, 17);
    TntRadioButton1->setChecked(true);
    TntRadioButton2 = new TTntRadioButton(QStringLiteral("پښتو نه انګريزۍ ته"), grp1);
    TntRadioButton2->setGeometry(124, 20, 116, 17);
    TntRadioButton2->setLayoutDirection(Qt::RightToLeft);
    TntRadioButton2->setFont(fontOf(kPashtoFont, 13));
    pnl1 = new QFrame(grp1);
    pnl1->setGeometry(8, 38, 232, 23);
    pnl1->setFrameShape(QFrame::NoFrame);
    re1 = new TExRichEdit(pnl1);
    re1->setGeometry(0, 0, 232, 23);
    re1->setFrameShape(QFrame::NoFrame);
    re1->setFont(fontOf(kEnglishFont, 11));
    re1->SetMaxLength(30);
    eword = new TTntListBox(dictionary_.eword(), grp1);
    eword->setGeometry(8, 64, 105, 241);
    eword->setFrameShape(QFrame::NoFrame);
    eword->setRowHeight(13);
    pword = new TTntListBox(dictionary_.pword(), grp1);
    pword->setGeometry(115, 64, 126, 241);
    pword->setFrameShape(QFrame::NoFrame);
    pword->setLayoutDirection(Qt::RightToLeft);
    pword->setFont(fontOf(kPashtoFont, 16));
    pword->setRowHeight(26);

    TntGroupBox1 = new QGroupBox(QStringLiteral("Meaning"), this);
    TntGroupBox1->setGeometry(268, 0, 313, 313);
    TntButton1 = new QPushButton(QStringLiteral("&Copy"), TntGroupBox1);
    TntButton1->setGeometry(8, 24, 105, 25);
    // Copy leaves the keyboard focus where it was, clicked or not; Tab still reaches it.
    TntButton1->setFocusPolicy(Qt::TabFocus);
    TntButton2 = new QPushButton(QStringLiteral("Help"), TntGroupBox1);
    TntButton2->setGeometry(168, 24, 66, 25);
    TntButton3 = new QPushButton(QStringLiteral("كارونه"), TntGroupBox1);
    TntButton3->setGeometry(240, 24, 66, 25);
    TntButton3->setFont(fontOf(kPashtoFont, 13));
    reMean = new TTntRichEdit(TntGroupBox1);
    reMean->setGeometry(8, 56, 297, 249);
    reMean->setFrameShape(QFrame::NoFrame);
    // The panel wants no tabs: Tab moves on to the next control.
    reMean->setTabChangesFocus(true);
    nameForScreenReaders();
}

// Screen readers speak these, in English; a Pashto caption gets an English
// description. The search box's name follows the direction.
void TForm1::nameForScreenReaders()
{
    TntRadioButton2->setAccessibleDescription(QStringLiteral("Pashto to English"));
    re1->setAccessibleName(QString::fromLatin1(kEnglishDirection.searchName));
    eword->setAccessibleName(QStringLiteral("English words"));
    pword->setAccessibleName(QStringLiteral("Pashto words"));
    reMean->setAccessibleName(QStringLiteral("Meaning"));
    TntButton1->setAccessibleName(QStringLiteral("Copy"));
    TntButton1->setAccessibleDescription(QStringLiteral("Copy the shown entry"));
    TntButton2->setAccessibleName(QStringLiteral("Help"));
    TntButton2->setAccessibleDescription(QStringLiteral("Help in English"));
    TntButton3->setAccessibleDescription(QStringLiteral("Help in Pashto"));
}

void TForm1::connectHandlers()
{
    connect(re1, &TRichEdit98::OnChange, this, &TForm1::re1Change);
    re1->OnKeyDown = [this](std::uint16_t& key, Qt::KeyboardModifiers shift) { re1KeyDown(key, shift); };
    connect(eword, &TTntListBox::OnClick, this, &TForm1::ewordClick);
    connect(pword, &TTntListBox::OnClick, this, &TForm1::pwordClick);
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

// The window-level components, ready before the controls so that the skin
// and the tray icon are in place when the window first shows.
void TForm1::buildComponents()
{
    SkinData1 = new TSkinData(this);
    SkinData1->SetActive(true);

    JvFormMagnet1 = new TJvFormMagnet(this);
    JvFormMagnet1->SetArea(20);
    JvFormMagnet1->SetActive(true);

    JvBalloonHint1 = new TJvBalloonHint(this);
    JvBalloonHint1->SetUseBalloonAsApplicationHint(true);

    JvPopupMenu1 = new TJvPopupMenu(this);
    Show1 = JvPopupMenu1->addAction(QStringLiteral("Show"));
    Hide1 = JvPopupMenu1->addAction(QStringLiteral("Hide"));
    N1 = JvPopupMenu1->addSeparator();
    Exit1 = JvPopupMenu1->addAction(QStringLiteral("Exit"));
    connect(Show1, &QAction::triggered, this, &TForm1::Show1Click);
    connect(Hide1, &QAction::triggered, this, &TForm1::Hide1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    JvTrayIcon1 = new TJvTrayIcon(this);
    JvTrayIcon1->SetIcon(trayIconImage());
    JvTrayIcon1->SetHint(QStringLiteral(":: Varkelo :: v") + QString::fromUtf8(kVersion) +
                         QStringLiteral(",\r\n\r\nThe Varkelo developers\r\nhttps://varkelo.example.org"));
    JvTrayIcon1->SetPopupMenu(JvPopupMenu1);
    connect(JvTrayIcon1, &TJvTrayIcon::OnDblClick, this, &TForm1::JvTrayIcon1DblClick);
    JvTrayIcon1->SetActive(true);

    // Log-off and shutdown ask the main window, as a close request does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!CloseQuery() && manager.allowsInteraction())
            manager.cancel();
    });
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
    std::vector<std::string> arguments;
    for (const QString& argument : arguments_)
        arguments.push_back(argument.toStdString());
    if (!isStartupSwitch(arguments))
        showWindow();
    else if (!TJvTrayIcon::NotificationAreaExists())
        showMinimisedWindow();
    pashtoToEnglish = false;
    reMean->SetBiDiMode(bdRightToLeft);
}

void TForm1::placeAtDesktopCentre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->geometry();
    // The frame counts, asked of the window manager before the window
    // maps, so it appears in its place; where nobody frames windows, or
    // nobody tells, the client size stands in. The client is placed inside
    // the frame's corner, which leaves nothing to the window system's guess.
    const QMargins frame = X11Window::FrameExtents(*this);
    const QSize outer = size().grownBy(frame);
    const ScreenPoint corner =
        centredOn({desktop.x(), desktop.y(), desktop.width(), desktop.height()}, outer.width(), outer.height());
    setGeometry(QRect(QPoint(corner.left + frame.left(), corner.top + frame.top()), size()));
}

void TForm1::prepareFirstShowing()
{
    if (!placedOnce_) {
        placeAtDesktopCentre();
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

void TForm1::showWindow()
{
    prepareFirstShowing();
    // Showing a minimised window restores it: the user asked to see it.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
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

void TForm1::Exit1Click()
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
    if (!text.isEmpty())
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
    const QString entry =
        meaning.trimmed().isEmpty() ? headword.trimmed() : headword.trimmed() + QStringLiteral(": ") + meaning.trimmed();
    for (QWidget* control : {static_cast<QWidget*>(reMean), static_cast<QWidget*>(re1),
                             static_cast<QWidget*>(eword), static_cast<QWidget*>(pword)})
        control->setAccessibleDescription(entry);
}

void TForm1::TntButton1Click()
{
    reMean->SelectAll();
    reMean->CopyToClipboard();
    reMean->SetSelLength(0);
}

// Each press reloads the whole text, so edits made in the help view go.
void TForm1::TntButton2Click()
{
    frmHelp->JvRichEdit1->LoadRtf(kEnglishHelpRtf);
    frmHelp->Show();
}

void TForm1::TntButton3Click()
{
    frmHelp->JvRichEdit1->LoadRtf(kPashtoHelpRtf);
    frmHelp->Show();
}

}  // namespace varkelo

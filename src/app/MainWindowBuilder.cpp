#include "app/MainWindowBuilder.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include <utility>

#include "core/DictionaryImage.h"
#include "core/FontNames.h"
#include "core/Version.h"
#include "platform/controls/TTntListBox.h"
#include "platform/controls/TTntRadioButton.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TTntRichEdit.h"
#include "platform/shell/TJvBalloonHint.h"
#include "platform/shell/TJvFormMagnet.h"
#include "platform/shell/TSkinData.h"
#include "app/ExRichEdit.h"
#include "app/ProgramIcon.h"
#include "app/TrayResidence.h"

namespace varkelo {
namespace {

QFont fontOf(const char* family, int pixelHeight) { return shownFont(QString::fromLatin1(family), pixelHeight); }

}  // namespace

// The tray's menu is the window's first child, as it always was: it comes
// before the frame and the controls.
MainWindowControls MainWindowBuilder::Build(std::function<bool()> closeQuery)
{
    BuildComponents();
    new TrayResidence(window_, controls_, std::move(closeQuery));
    BuildFrame();
    BuildWordGroup();
    BuildMeaningGroup();
    NameForScreenReaders();
    return controls_;
}

void MainWindowBuilder::BuildComponents()
{
    MainWindowControls& c = controls_;
    c.SkinData1 = new TSkinData(&window_);
    c.SkinData1->SetActive(true);

    c.JvFormMagnet1 = new TJvFormMagnet(&window_);
    c.JvFormMagnet1->SetArea(20);
    c.JvFormMagnet1->SetActive(true);

    c.JvBalloonHint1 = new TJvBalloonHint(&window_);
    c.JvBalloonHint1->SetUseBalloonAsApplicationHint(true);
}

void MainWindowBuilder::BuildFrame()
{
    window_.setWindowTitle(QString::fromUtf8(kProgramTitle));
    window_.setWindowIcon(programIcon());
    // A fixed frame with the window menu, minimise and close, but no maximise; above other windows.
    window_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window_.setFont(fontOf(kWindowFont, kWindowFontPixels));
    window_.setFixedSize(586, 316);
}

void MainWindowBuilder::BuildWordGroup()
{
    MainWindowControls& f = controls_;
    f.grp1 = new QGroupBox(QStringLiteral("Word"), &window_);
    f.grp1->setGeometry(4, 0, 257, 313);
    f.TntRadioButton1 = new TTntRadioButton(QStringLiteral("English to Pashto"), f.grp1);
    f.TntRadioButton1->setGeometry(8, 20, 105, 17);
    f.TntRadioButton1->setChecked(true);
    f.TntRadioButton2 = new TTntRadioButton(QStringLiteral("پښتو نه انګريزۍ ته"), f.grp1);
    f.TntRadioButton2->setGeometry(124, 20, 116, 17);
    f.TntRadioButton2->setLayoutDirection(Qt::RightToLeft);
    f.TntRadioButton2->setFont(fontOf(kPashtoFont, 13));
    f.pnl1 = new QFrame(f.grp1);
    f.pnl1->setGeometry(8, 38, 232, 23);
    f.pnl1->setFrameShape(QFrame::NoFrame);
    f.re1 = new TExRichEdit(f.pnl1);
    f.re1->setGeometry(0, 0, 232, 23);
    f.re1->setFrameShape(QFrame::NoFrame);
    f.re1->setFont(fontOf(kEnglishFont, 11));
    f.re1->SetMaxLength(MainWindowControls::kSearchLength);
    f.eword = new TTntListBox(dictionary_.eword(), f.grp1);
    f.eword->setGeometry(8, 64, 105, 241);
    f.eword->setFrameShape(QFrame::NoFrame);
    f.eword->setRowHeight(13);
    f.pword = new TTntListBox(dictionary_.pword(), f.grp1);
    f.pword->setGeometry(115, 64, 126, 241);
    f.pword->setFrameShape(QFrame::NoFrame);
    f.pword->setLayoutDirection(Qt::RightToLeft);
    f.pword->setFont(fontOf(kPashtoFont, 16));
    f.pword->setRowHeight(26);
}

void MainWindowBuilder::BuildMeaningGroup()
{
    MainWindowControls& f = controls_;
    f.TntGroupBox1 = new QGroupBox(QStringLiteral("Meaning"), &window_);
    f.TntGroupBox1->setGeometry(268, 0, 313, 313);
    f.TntButton1 = new QPushButton(QStringLiteral("&Copy"), f.TntGroupBox1);
    f.TntButton1->setGeometry(8, 24, 105, 25);
    // Copy leaves the keyboard focus where it was, clicked or not; Tab still reaches it.
    f.TntButton1->setFocusPolicy(Qt::TabFocus);
    f.TntButton2 = new QPushButton(QStringLiteral("Help"), f.TntGroupBox1);
    f.TntButton2->setGeometry(168, 24, 66, 25);
    f.TntButton3 = new QPushButton(QStringLiteral("كارونه"), f.TntGroupBox1);
    f.TntButton3->setGeometry(240, 24, 66, 25);
    f.TntButton3->setFont(fontOf(kPashtoFont, 13));
    f.reMean = new TTntRichEdit(f.TntGroupBox1);
    f.reMean->setGeometry(8, 56, 297, 249);
    f.reMean->setFrameShape(QFrame::NoFrame);
    // The panel wants no tabs: Tab moves on to the next control.
    f.reMean->setTabChangesFocus(true);
}

// A Pashto caption gets an English description. The search box is named
// by the window, since its name follows the direction.
void MainWindowBuilder::NameForScreenReaders()
{
    const MainWindowControls& f = controls_;
    f.TntRadioButton2->setAccessibleDescription(QStringLiteral("Pashto to English"));
    f.eword->setAccessibleName(QStringLiteral("English words"));
    f.pword->setAccessibleName(QStringLiteral("Pashto words"));
    f.reMean->setAccessibleName(QStringLiteral("Meaning"));
    f.TntButton1->setAccessibleName(QStringLiteral("Copy"));
    f.TntButton1->setAccessibleDescription(QStringLiteral("Copy the shown entry"));
    f.TntButton2->setAccessibleName(QStringLiteral("Help"));
    f.TntButton2->setAccessibleDescription(QStringLiteral("Help in English"));
    f.TntButton3->setAccessibleDescription(QStringLiteral("Help in Pashto"));
}

}  // namespace varkelo

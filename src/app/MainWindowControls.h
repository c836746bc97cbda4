#pragma once

#include "core/InstanceRequest.h"

class QAction;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace varkelo {

class TExRichEdit;
class TJvBalloonHint;
class TJvFormMagnet;
class TJvPopupMenu;
class TJvTrayIcon;
class TSkinData;
class TTntListBox;
class TTntRichEdit;

// The main window's controls and components under their own names (re1,
// eword, Exit1...), as the builders return them. The window owns them through Qt's parents;
// these are only the names.
struct MainWindowControls {
    static constexpr int kSearchLength = static_cast<int>(kSearchBoxLength);

    // "Word"
    QGroupBox* grp1 = nullptr;
    QRadioButton* TntRadioButton1 = nullptr;
    QRadioButton* TntRadioButton2 = nullptr;
    QFrame* pnl1 = nullptr;
    TExRichEdit* re1 = nullptr;
    TTntListBox* eword = nullptr;
    TTntListBox* pword = nullptr;

    // "Meaning"
    QGroupBox* TntGroupBox1 = nullptr;
    QPushButton* TntButton1 = nullptr;
    QPushButton* TntButton2 = nullptr;
    QPushButton* TntButton3 = nullptr;
    TTntRichEdit* reMean = nullptr;

    TSkinData* SkinData1 = nullptr;
    TJvFormMagnet* JvFormMagnet1 = nullptr;
    TJvBalloonHint* JvBalloonHint1 = nullptr;

    // The notification area's icon and its menu.
    TJvTrayIcon* JvTrayIcon1 = nullptr;
    TJvPopupMenu* JvPopupMenu1 = nullptr;
    QAction* Show1 = nullptr;
    QAction* Hide1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
};

}  // namespace varkelo

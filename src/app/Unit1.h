#pragma once

#include <QWidget>

#include <cstdint>
#include <string_view>

#include "core/DictionaryImage.h"
#include "app/MainWindowControls.h"

class QCloseEvent;

namespace varkelo {

class TaskbarButton;
class TTntListBox;
struct EntryLook;
class TfrmHelp;

// The main window: the two headword lists, the search box, the direction
// buttons, the meaning panel and its buttons. It holds the dictionary image.
// Its controls are its own members (re1, eword, Exit1...), as the builder
// returns them, so that its code and its tests name them directly.
class TForm1 : public QWidget, public MainWindowControls {
    Q_OBJECT
public:
    // How the program was started: by the user, when the window shows at
    // once, or at log-in, when it waits in the notification area (or,
    // without one, on the taskbar, minimised).
    enum class Start { ByUser, AtLogIn };

    explicit TForm1(DictionaryImage dictionary, Start start = Start::ByUser, QWidget* parent = nullptr);
    ~TForm1() override;

    // false: English to Pashto (eword, getEMean); true: Pashto to English (pword, getPMean).
    bool pashtoToEnglish = false;

    const DictionaryImage& dictionary() const { return dictionary_; }
    // Puts `dictionary` in place of the one in use, keeping the direction
    // and the typed text: the lists show its headwords, and the search runs
    // again; the panel shows the first match, or nothing.
    void SwitchDictionary(DictionaryImage dictionary);

    void getEMean(int Index);
    void getPMean(int Index);

    // The help window, built hidden right after the window itself and
    // living as long as it does.
    TfrmHelp* frmHelp = nullptr;

    // Set by "Exit" and never cleared: from then on a close request ends the program.
    bool exitRequested = false;

    // Asks the close query whether the window may close for good; also the
    // answer to the session's log-off or shutdown question.
    bool CloseQuery();

public slots:
    // A request from outside the window, such as another start of the
    // program: the window shows (restored if minimised, in its place, centred
    // on the desktop the first time) and comes to the front with the proof of
    // the user's action in `activation` (a startup id or an XDG activation
    // token; may be empty), with the focus in the search box.
    void BringToFront(const QString& activation);
    // A look-up from outside: the window comes to the front, then SearchFor.
    void LookUp(const QString& text, const QString& activation);
    // What a user does by hand with `text`, cleaned already
    // (cleanLookupText): chooses the direction its script asks for, as the
    // radio buttons do, and puts into the emptied search box, as a paste
    // does, the text that finds its entry (core/FormFinder): the text itself,
    // its dictionary form, or its longest beginning that finds one; else the
    // text, which then finds nothing as when typed. Empty text leaves the
    // window as it is.
    void SearchFor(const QString& text);
    // What the menu's Exit does: from now on a close request ends the
    // program, and the window closes. Also the end of a session or a Ctrl+C.
    void Exit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void JvTrayIcon1DblClick();
    void Show1Click();
    void Hide1Click();
    void Exit1Click();
    void re1Change();
    void re1KeyDown(std::uint16_t& Key, Qt::KeyboardModifiers Shift);
    void ewordClick();
    void pwordClick();
    void TntRadioButton1Click();
    void TntRadioButton2Click();
    void TntButton1Click();
    void TntButton2Click();
    void TntButton3Click();

    // What a direction sets in the search box.
    struct Direction {
        bool pashtoToEnglish;
        Qt::LayoutDirection layout;
        const char* font;
        int points;
        const char* searchName;  // the search box's name for screen readers
    };
    static const Direction kEnglishDirection;
    static const Direction kPashtoDirection;
    void switchDirection(const Direction& direction);

    // Loads one entry into the panel and tells assistive technology of it.
    void showEntry(const EntryLook& look, std::u16string_view headword, std::u16string_view meaning);
    void describeShownEntry(const QString& headword, const QString& meaning);
    // The list that the search box drives: pword from Pashto, else eword.
    TTntListBox* activeList() const;
    // Selects `row` of the active list and shows the entry selected then.
    void showActiveRow(int row);

    void buildTabOrder();
    // The controls in Tab order; the window's first tab stop takes the focus.
    QList<QWidget*> tabSequence() const;
    // Shows the window restored and on top, without asking to activate it.
    void showRestored();
    // Shows, fronts and activates the window, centring it on the desktop the
    // first time; the focus stays where the user left it.
    void showWindow();
    // Shows the window minimised, as the log-in start does where no
    // notification area could bring it back.
    void showMinimisedWindow();
    void prepareFirstShowing();
    void connectHandlers();

    DictionaryImage dictionary_;
    const Start start_;
    bool placedOnce_ = false;
    TaskbarButton* taskbarButton_ = nullptr;
};

}  // namespace varkelo

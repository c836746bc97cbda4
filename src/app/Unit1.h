#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "VclTypes.h"
#include "WordList.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QFrame;

namespace varkelo {

class TExRichEdit;
class TTntListBox;
class TTntRichEdit;

// The main window: the two headword lists, the search box, the direction
// buttons, the meaning panel and its buttons. It owns the word lists.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `arguments` is the command line without the program's own path.
    explicit TForm1(Dictionary dictionary, const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // false: English to Pashto (eword, getEMean); true: Pashto to English (pword, getPMean).
    bool pashtoToEnglish = false;

    const Dictionary& dictionary() const { return dictionary_; }

    void getEMean(int Index);
    void getPMean(int Index);

    QGroupBox* grp1;
    QRadioButton* TntRadioButton1;
    QRadioButton* TntRadioButton2;
    QFrame* pnl1;
    TExRichEdit* re1;
    TTntListBox* eword;
    TTntListBox* pword;
    QGroupBox* TntGroupBox1;
    QPushButton* TntButton1;
    QPushButton* TntButton2;
    QPushButton* TntButton3;
    TTntRichEdit* reMean;

private:
    void FormCreate();
    void re1Change();
    void re1KeyDown(std::uint16_t& Key, Qt::KeyboardModifiers Shift);
    void ewordClick();
    void pwordClick();
    void TntRadioButton1Click();
    void TntRadioButton2Click();
    void TntButton1Click();

    // One line of an entry in the meaning panel: its text, font and side
    // (none: the side the cleared panel gives it).
    struct PanelLine {
        QString text;
        const char* font;
        std::optional<TAlignment> side;
    };
    void composeEntry(const PanelLine& headword, const PanelLine& meaning);

    void buildControls();
    void connectHandlers();

    Dictionary dictionary_;
    QStringList arguments_;
};

}  // namespace varkelo

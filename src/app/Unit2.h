#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace varkelo {

class TJvRichEdit;

// The help window: the annotated picture of the main window and the help
// text, in English or in Pashto. Built hidden at start-up, then only shown
// and hidden; closing it only hides it.
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    // `mainForm` is the window the help window centres on at its first showing.
    explicit TfrmHelp(const QWidget* mainForm = nullptr, QWidget* parent = nullptr);

    // Makes the window visible and brings it to the front. The first time it
    // stands centred on the main window; afterwards where the user left it.
    void Show();

    QPushButton* btn1;
    TJvRichEdit* JvRichEdit1;
    QLabel* Image1;

private:
    void btn1Click();
    void placeOverMainForm();

    const QWidget* mainForm_;
    bool placed_ = false;
};

// The one help window of the program, made by the program's entry.
extern TfrmHelp* frmHelp;

}  // namespace varkelo

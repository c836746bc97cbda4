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
    // `mainForm` owns the help window, which centres on it at its first
    // showing and belongs to its taskbar button.
    explicit TfrmHelp(QWidget* mainForm = nullptr);

    // Makes the window visible and brings it to the front. The first time it
    // stands centred on the main window; afterwards where the user left it.
    void Show();

    QPushButton* btn1;
    TJvRichEdit* JvRichEdit1;
    QLabel* Image1;

protected:
    // Out of reach: showing goes through Show, which places the window first.
    using QWidget::show;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void btn1Click();
    void showPicture();
    void placeOverMainForm();

    bool placed_ = false;
};

}  // namespace varkelo

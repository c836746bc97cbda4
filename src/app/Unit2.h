#pragma once

#include <QWidget>

#include <string_view>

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

    // Makes the window visible and brings it to the front.
    void Show();
    // Loads `rtf` whole, in place of whatever the view holds, edits
    // included, and shows it as Show does.
    void ShowDocument(std::string_view rtf);

    // The first showing, however asked for, brings the picture and stands
    // centred on the main window; later ones keep the place the user left.
    void setVisible(bool visible) override;

    QPushButton* btn1;
    TJvRichEdit* JvRichEdit1;
    QLabel* Image1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btn1Click();
    void showPicture();
    void placeOverMainForm();

    bool placed_ = false;
};

}  // namespace varkelo

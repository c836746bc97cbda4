#include "app/Unit2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/FontNames.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/rich/TJvRichEdit.h"
#include "platform/shell/FrameCentring.h"

namespace varkelo {

// A dialog with a parent is transient for it: window managers give it no
// taskbar button of its own and keep it above the main window.
TfrmHelp::TfrmHelp(QWidget* mainForm)
    : QWidget(mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(607, 583);
    setBackgroundRole(QPalette::Button);
    setFont(shownFont(QString::fromLatin1(kWindowFont), kWindowFontPixels));
    // Only the main window's end ends the program; hiding help must not.
    setAttribute(Qt::WA_QuitOnClose, false);

    btn1 = new QPushButton(QStringLiteral("&Close"), this);
    btn1->setGeometry(264, 552, 81, 25);
    JvRichEdit1 = new TJvRichEdit(this);
    JvRichEdit1->setGeometry(8, 360, 593, 177);
    Image1 = new QLabel(this);
    setTabOrder(btn1, JvRichEdit1);
    JvRichEdit1->setAccessibleName(QStringLiteral("Help text"));
    Image1->setAccessibleName(QStringLiteral("The main window, its controls numbered 1 to 10"));

    connect(btn1, &QPushButton::clicked, this, &TfrmHelp::btn1Click);
}

void TfrmHelp::setVisible(bool visible)
{
    if (visible && !placed_) {
        showPicture();
        placeOverMainForm();
        placed_ = true;
    }
    QWidget::setVisible(visible);
}

void TfrmHelp::Show()
{
    show();
    raise();
    activateWindow();
}

void TfrmHelp::ShowDocument(std::string_view rtf)
{
    JvRichEdit1->LoadRtf(rtf);
    Show();
}

// Decoded at the first showing rather than at start-up, where no one sees it.
void TfrmHelp::showPicture()
{
    const QPixmap picture(QStringLiteral(":/help.png"));
    Image1->setPixmap(picture);
    Image1->setGeometry(QRect(QPoint(8, 8), picture.size()));
}

// Centres on the outer bounds of both windows. A window manager that does
// not tell the frame of a window never shown is taken to give it the frame
// the main window has.
void TfrmHelp::placeOverMainForm()
{
    const QWidget* mainForm = parentWidget();
    if (!mainForm)
        return;
    const QRect host = mainForm->frameGeometry();
    const QRect hostClient = mainForm->geometry();
    FrameCentring::CentreOn(*this, host,
                            QMargins(hostClient.left() - host.left(), hostClient.top() - host.top(),
                                     host.right() - hostClient.right(), host.bottom() - hostClient.bottom()));
}

void TfrmHelp::btn1Click() { hide(); }

// Escape closes the window as its Close button does, from any of its controls.
void TfrmHelp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btn1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace varkelo

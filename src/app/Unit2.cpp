#include "app/Unit2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "platform/rich/TJvRichEdit.h"
#include "core/WindowPlacement.h"
#include "platform/shell/X11Window.h"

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
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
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

void TfrmHelp::Show()
{
    if (!placed_) {
        showPicture();
        placeOverMainForm();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

// Decoded at the first showing rather than at start-up, where no one sees it.
void TfrmHelp::showPicture()
{
    const QPixmap picture(QStringLiteral(":/help.png"));
    Image1->setPixmap(picture);
    Image1->setGeometry(QRect(QPoint(8, 8), picture.size()));
}

// Centres on the outer bounds of both windows. The window manager tells the
// frame of a window never shown when asked; one that does not is taken to
// give it the frame the main window has.
void TfrmHelp::placeOverMainForm()
{
    const QWidget* mainForm = parentWidget();
    if (!mainForm)
        return;
    const QRect host = mainForm->frameGeometry();
    const QRect hostClient = mainForm->geometry();
    QMargins frame = X11Window::FrameExtents(*this);
    if (frame.isNull())
        frame = QMargins(hostClient.left() - host.left(), hostClient.top() - host.top(),
                         host.right() - hostClient.right(), host.bottom() - hostClient.bottom());
    const QSize outer = size().grownBy(frame);
    const ScreenPoint corner = centredOn({host.left(), host.top(), host.width(), host.height()}, outer.width(),
                                         outer.height());
    // The client goes inside the frame's corner, as the main window's does.
    setGeometry(QRect(QPoint(corner.left + frame.left(), corner.top + frame.top()), size()));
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

#include <QApplication>
#include <QWindow>

#include "EmbeddedDictionary.h"
#include "FontSubstitutes.h"
#include "ProgramIcon.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varkelo v3.0"));
    QApplication::setWindowIcon(varkelo::programIcon());
    varkelo::installFontSubstitutes();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // The main window decides in its own start-up whether it shows; nothing below shows it.
    varkelo::TForm1 Form1(varkelo::loadEmbeddedDictionary(), arguments);
    varkelo::TfrmHelp helpWindow;
    varkelo::frmHelp = &helpWindow;
    // The help window belongs to the main window's taskbar button rather
    // than getting one of its own, and stays above it: window managers give
    // a dialog that is transient for a window no button of its own.
    helpWindow.setWindowFlags((helpWindow.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    Form1.winId();
    helpWindow.winId();
    helpWindow.windowHandle()->setTransientParent(Form1.windowHandle());
    return QApplication::exec();
}

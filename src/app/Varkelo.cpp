#include <QApplication>
#include <QWindow>

#include "core/CommandLine.h"
#include "app/EmbeddedDictionary.h"
#include "platform/input/FontSubstitutes.h"
#include "app/ProgramIcon.h"
#include "platform/shell/SingleInstance.h"
#include "app/Unit1.h"
#include "app/Unit2.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varkelo v3.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.varkelo.Varkelo"));
    QApplication::setWindowIcon(varkelo::programIcon());
    varkelo::installFontSubstitutes();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Started again while a copy runs, the program only brings that copy's
    // window up; a log-in start (/startup) leaves the running copy alone.
    std::vector<std::string> switches;
    for (const QString& argument : arguments)
        switches.push_back(argument.toStdString());
    varkelo::SingleInstance runningCopy;
    if (!runningCopy.Claim(varkelo::isStartupSwitch(switches) ? "startup" : "show"))
        return 0;
    // The main window decides in its own start-up whether it shows; nothing below shows it.
    varkelo::TForm1 Form1(varkelo::loadEmbeddedDictionary(), arguments);
    varkelo::TfrmHelp helpWindow(&Form1);
    varkelo::frmHelp = &helpWindow;
    // The help window belongs to the main window's taskbar button rather
    // than getting one of its own, and stays above it: window managers give
    // a dialog that is transient for a window no button of its own.
    helpWindow.setWindowFlags((helpWindow.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    Form1.winId();
    helpWindow.winId();
    helpWindow.windowHandle()->setTransientParent(Form1.windowHandle());
    QObject::connect(&runningCopy, &varkelo::SingleInstance::RequestReceived, &Form1,
                     [&Form1](const QByteArray& request) {
                         if (request == "show")
                             Form1.Show1->trigger();
                     });
    return QApplication::exec();
}

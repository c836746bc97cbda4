#include <QApplication>

#include "EmbeddedDictionary.h"
#include "FontSubstitutes.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varkelo v3.0"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varkelo v3.0"));
    varkelo::installFontSubstitutes();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    varkelo::TForm1 Form1(varkelo::loadEmbeddedDictionary(), arguments);
    varkelo::TfrmHelp helpWindow;
    varkelo::frmHelp = &helpWindow;
    return QApplication::exec();
}

// The floor of the keystroke benchmark: a plain QLineEdit in a window of the
// main window's size, where the program's search box is and in its font,
// with the input focus. What a key costs the program beyond this is its own.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "core/FontNames.h"
#include "platform/fonts/FontSubstitutes.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    varkelo::installFontSubstitutes();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Varkelo line edit floor"));
    window.setFont(varkelo::shownFont(QString::fromLatin1(varkelo::kWindowFont), varkelo::kWindowFontPixels));
    window.setFixedSize(586, 316);
    // The search box's place: its panel at 8,38 in the word group at 4,0.
    QLineEdit edit(&window);
    edit.setGeometry(12, 38, 232, 23);
    edit.setFrame(false);
    edit.setFont(varkelo::shownFont(QString::fromLatin1(varkelo::kEnglishFont), 11));
    edit.setFocus();
    window.show();
    return QApplication::exec();
}

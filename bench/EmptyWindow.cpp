// The floor of the start-up benchmark: an empty Qt Widgets window of the
// main window's size and title that answers a click by putting a text on
// the clipboard, as the program answers a click on a headword and "&Copy".
// Whatever the program takes beyond this is its own start-up.

#include <QApplication>
#include <QClipboard>
#include <QWidget>

namespace {

class EmptyWindow : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { QApplication::clipboard()->setText(QStringLiteral("A")); }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    EmptyWindow window;
    window.setWindowTitle(QStringLiteral("Varkelo v3.0"));
    window.setFixedSize(586, 316);
    window.show();
    return QApplication::exec();
}

// A second floor for the start-up benchmark: the empty window, but painting
// the captions the program shows at start in the program's three fonts,
// shown in the same installed families. What an empty window does not pay and
// this one does is the cost of showing any text at all with these fonts
// (reading the font configuration, matching families and their fallbacks,
// shaping Pashto); what the program pays beyond this is its own.

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QWidget>

#include "core/EntryComposition.h"
#include "platform/fonts/FontSubstitutes.h"

namespace {

QFont fontOf(const char* family, int pixelHeight)
{
    return varkelo::shownFont(QString::fromLatin1(family), pixelHeight);
}

class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(fontOf(varkelo::kWindowFont, varkelo::kWindowFontPixels));
        painter.drawText(12, 14, QStringLiteral("Word"));
        painter.drawText(28, 32, QStringLiteral("English to Pashto"));
        painter.drawText(276, 14, QStringLiteral("Meaning"));
        painter.drawText(300, 40, QStringLiteral("&Copy"));
        painter.drawText(450, 40, QStringLiteral("Help"));
        painter.setFont(fontOf(varkelo::kPashtoFont, 13));
        painter.drawText(140, 32, QStringLiteral("پښتو نه انګريزۍ ته"));
        painter.drawText(520, 40, QStringLiteral("كارونه"));
        painter.setFont(fontOf(varkelo::kEnglishFont, 11));
        painter.drawText(16, 56, QStringLiteral("Search English words"));
    }
    void mousePressEvent(QMouseEvent*) override { QApplication::clipboard()->setText(QStringLiteral("A")); }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    varkelo::installFontSubstitutes();
    TextWindow window;
    window.setWindowTitle(QStringLiteral("Varkelo v3.0"));
    window.setFixedSize(586, 316);
    window.show();
    return QApplication::exec();
}

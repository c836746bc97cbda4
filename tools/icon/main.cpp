// varkelo-icon OUTPUT_DIR
//
// Draws the program icon (an open book on a teal tile, Latin lines on the
// left page and Arabic-script strokes on the right) and writes
// varkelo-SIZE.png into OUTPUT_DIR: the window's own four sizes (48, 40, 32
// and 16 pixels, reduced to at most 256 colours) and the further sizes of
// the desktop's icon theme, in full colour. The images in data/icons are
// this tool's output.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdio>

namespace {

const QColor kTileTop(0x24, 0x7F, 0x86);
const QColor kTileBottom(0x0E, 0x47, 0x50);
const QColor kPage(0xFB, 0xF6, 0xE9);
const QColor kPageShade(0xE2, 0xD8, 0xBF);
const QColor kInk(0x1C, 0x3A, 0x40);
const QColor kPashtoInk(0x8A, 0x1C, 0x1C);

// Everything is drawn on a 48-unit grid and scaled, so the small images
// keep the proportions; detail that would only blur is left out of them.
void drawIcon(QPainter& painter, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);

    QLinearGradient tile(0, 0, 0, 48);
    tile.setColorAt(0, kTileTop);
    tile.setColorAt(1, kTileBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);

    QPainterPath leftPage;
    leftPage.moveTo(24, 14);
    leftPage.cubicTo(18, 11, 10, 11, 5, 13);
    leftPage.lineTo(5, 37);
    leftPage.cubicTo(10, 35, 18, 35, 24, 38);
    leftPage.closeSubpath();
    // The right page mirrors the left one about the spine at x = 24.
    const QPainterPath rightPage = QTransform(-1, 0, 0, 1, 48, 0).map(leftPage);
    painter.setBrush(kPage);
    painter.drawPath(leftPage);
    painter.drawPath(rightPage);
    painter.setPen(QPen(kPageShade, 1.5));
    painter.drawLine(QPointF(24, 14.5), QPointF(24, 37.5));

    const int lines = size >= 32 ? 4 : 2;
    const qreal spacing = size >= 32 ? 5 : 8;
    const qreal width = size >= 32 ? 1.6 : 2.6;
    for (int i = 0; i < lines; ++i) {
        const qreal y = 18 + i * spacing;
        painter.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(9, y), QPointF(i % 2 ? 17 : 20, y));
        QPainterPath script;
        script.moveTo(39, y);
        script.cubicTo(37, y + 2, 35, y - 2, 33, y);
        script.cubicTo(31, y + 2, 29.5, y - 1.5, 28, y);
        painter.setPen(QPen(kPashtoInk, width, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(script);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: varkelo-icon OUTPUT_DIR\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.exists()) {
        std::fprintf(stderr, "varkelo-icon: %s: no such folder\n", argv[1]);
        return 1;
    }
    const QList<int> windowSizes{48, 40, 32, 16};
    for (const int size : {16, 22, 24, 32, 40, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawIcon(painter, size);
        painter.end();
        if (windowSizes.contains(size))
            image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither);
        const QString file = output.filePath(QStringLiteral("varkelo-%1.png").arg(size));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "varkelo-icon: %s: cannot write\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

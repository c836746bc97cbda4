// varkelo-icon OUTPUT_DIR
//
// Draws the program icon (an open book on a teal tile, Latin lines on the
// left page and Arabic-script strokes on the right) and writes
// varkelo-SIZE.png into OUTPUT_DIR: the window's own four sizes (48, 40, 32
// and 16 pixels, reduced to at most 256 colours) and the further sizes of
// the desktop's icon theme, in full colour; and varkelo.ico, all of them
// for the Windows build's resources. The images in data/icons are this
// tool's output.

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdio>
#include <utility>
#include <vector>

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

void appendLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct IconImage {
    int size;
    int bitsPerPixel;
    QByteArray png;
};

// An icon file whose images are stored as PNG, as Windows reads them since
// Vista: a header, one directory entry for each image, then the images.
QByteArray iconFile(const std::vector<IconImage>& images)
{
    constexpr int kHeaderSize = 6;
    constexpr int kEntrySize = 16;
    QByteArray out;
    appendLittleEndian(out, 0, 2);  // reserved
    appendLittleEndian(out, 1, 2);  // an icon, not a cursor
    appendLittleEndian(out, static_cast<quint32>(images.size()), 2);
    quint32 offset = kHeaderSize + kEntrySize * static_cast<quint32>(images.size());
    for (const auto& [size, bitsPerPixel, png] : images) {
        // A side of 256 pixels is written as 0.
        appendLittleEndian(out, static_cast<quint32>(size % 256), 1);  // width
        appendLittleEndian(out, static_cast<quint32>(size % 256), 1);  // height
        appendLittleEndian(out, 0, 1);                                 // no palette of the icon's own
        appendLittleEndian(out, 0, 1);                                 // reserved
        appendLittleEndian(out, 1, 2);                                 // colour planes
        appendLittleEndian(out, static_cast<quint32>(bitsPerPixel), 2);
        appendLittleEndian(out, static_cast<quint32>(png.size()), 4);
        appendLittleEndian(out, offset, 4);
        offset += static_cast<quint32>(png.size());
    }
    for (const auto& image : images)
        out += image.png;
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "varkelo-icon: %s: cannot write\n", qPrintable(path));
    return false;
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
    std::vector<IconImage> images;
    for (const int size : {16, 22, 24, 32, 40, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawIcon(painter, size);
        painter.end();
        const bool palettised = windowSizes.contains(size);
        if (palettised)
            image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        if (!writeFile(output.filePath(QStringLiteral("varkelo-%1.png").arg(size)), png))
            return 1;
        images.push_back({size, palettised ? 8 : 32, png});
    }
    return writeFile(output.filePath(QStringLiteral("varkelo.ico")), iconFile(images)) ? 0 : 1;
}

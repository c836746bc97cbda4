// What the icon test accepts as the same picture: the committed icons, and
// drawings in the icon's manner with the small changes that antialiasing
// makes on another CPU; and what it must refuse: the changes a person
// would make to the drawing.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

#include <algorithm>
#include <utility>

#include "ImageDifference.h"

namespace {

// A tile, a page and strokes of ink, drawn as tools/icon draws: on a
// 48-unit grid scaled to the image, antialiased.
struct Drawing {
    qreal strokeShift = 0;  // of the first stroke, in pixels
    qreal strokeWidth = 1.6;
    QColor ink{0x1C, 0x3A, 0x40};
    bool everyStroke = true;
    qreal wholeShift = 0;  // of everything, in pixels
};

QImage draw(int size, const Drawing& drawing)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(drawing.wholeShift, drawing.wholeShift);
    painter.scale(size / 48.0, size / 48.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x24, 0x7F, 0x86));
    painter.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);
    painter.setBrush(QColor(0xFB, 0xF6, 0xE9));
    painter.drawRect(QRectF(6, 12, 36, 26));
    for (int i = 0; i < 4; ++i) {
        if (i == 2 && !drawing.everyStroke)
            continue;
        const qreal y = 17 + i * 5 + (i == 0 ? drawing.strokeShift * 48 / size : 0);
        painter.setPen(QPen(drawing.ink, drawing.strokeWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(9, y), QPointF(20, y));
        QPainterPath script;
        script.moveTo(39, y);
        script.cubicTo(36, y + 2, 33, y - 2, 28, y);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(script);
        painter.setPen(Qt::NoPen);
    }
    return image;
}

// Every channel of every pixel moved by `levels`, up or down by turns.
QImage nudged(QImage image, int levels)
{
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int step = (x + y) % 2 ? levels : -levels;
            const int alpha = qAlpha(row[x]);
            const auto channel = [&](int value) { return std::clamp(value + step, 0, alpha); };
            row[x] = qRgba(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])), alpha);
        }
    }
    return image;
}

// `count` opaque pixels, five apart, turned to their opposite colour:
// strays at edges far apart, not a new mark.
QImage spoiled(QImage image, qsizetype count)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height() && count > 0; y += 5)
        for (int x = 0; x < image.width() && count > 0; x += 5)
            if (qAlpha(image.pixel(x, y)) == 255) {
                image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFF);
                --count;
            }
    return image;
}

// Reduced to a palette as the window's own icon sizes are.
QImage dithered(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither);
}

qsizetype allowedPixels(int size)
{
    return std::max<qsizetype>(ImageDifference::kFewestPixels,
                               qsizetype(size) * size * ImageDifference::kPixelsPerThousand / 1000);
}

}  // namespace

class ImageDifferenceTest : public QObject {
    Q_OBJECT
private slots:
    void theCommittedIconsMatchThemselves()
    {
        const QStringList names = QDir(QStringLiteral(ICONS_DIR)).entryList({QStringLiteral("*.png")});
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) {
            const QImage icon(QStringLiteral(ICONS_DIR "/") + name);
            QVERIFY2(!icon.isNull(), qPrintable(name));
            const ImageDifference difference(icon, icon);
            QVERIFY2(difference.problem().isEmpty(), qPrintable(name + ": " + difference.problem()));
        }
    }

    void aDifferentSizeIsNamed()
    {
        const QString problem = ImageDifference(draw(48, {}), draw(40, {})).problem();
        QCOMPARE(problem, QStringLiteral("40x40 pixels, not 48x48"));
    }

    // What another CPU's antialiasing does: levels off everywhere, a few
    // edge pixels far off, the whole drawing a fraction of a pixel over; and
    // after dithering to a palette, a level off moves the dither pattern.
    void smallChangesOfTheLastBitsPass_data()
    {
        QTest::addColumn<QImage>("expected");
        QTest::addColumn<QImage>("actual");
        for (const int size : {16, 48, 256}) {
            const QImage icon(QStringLiteral(ICONS_DIR "/varkelo-%1.png").arg(size));
            const QByteArray at = QByteArray::number(size);
            QTest::newRow("icon, every channel a few levels off, " + at)
                << icon << nudged(icon, ImageDifference::kAreaTolerance / 2);
            QTest::newRow("icon, as many pixels spoiled as allowed, " + at)
                << icon << spoiled(icon, allowedPixels(size));
            QTest::newRow("drawing a fiftieth of a pixel over, " + at)
                << draw(size, {}) << draw(size, {.wholeShift = 0.02});
        }
        for (const int size : {16, 32, 40, 48}) {
            const QByteArray at = QByteArray::number(size);
            const QImage drawing = draw(size, {});
            QTest::newRow("dithered after a level off, " + at) << dithered(drawing) << dithered(nudged(drawing, 1));
        }
    }

    void smallChangesOfTheLastBitsPass()
    {
        QFETCH(QImage, expected);
        QFETCH(QImage, actual);
        const ImageDifference difference(expected, actual);
        QVERIFY2(difference.problem().isEmpty(), qPrintable(difference.problem()));
    }

    // What a person changing the drawing does: each must be caught at
    // every size the icon comes in.
    void realChangesOfTheDrawingFail_data()
    {
        QTest::addColumn<QImage>("expected");
        QTest::addColumn<QImage>("actual");
        const QList<std::pair<QByteArray, Drawing>> changes = {
            {"a stroke moved a pixel", {.strokeShift = 1}},
            {"strokes a quarter thicker", {.strokeWidth = 2.0}},
            {"the ink a shade lighter", {.ink = QColor(0x1C + 0x30, 0x3A + 0x30, 0x40 + 0x30)}},
            {"a stroke left out", {.everyStroke = false}},
            {"everything a pixel over", {.wholeShift = 1}},
        };
        for (const int size : {16, 22, 24, 32, 40, 48, 64, 128, 256}) {
            const QByteArray at = ", " + QByteArray::number(size);
            const QImage base = draw(size, {});
            for (const auto& [name, change] : changes) {
                QTest::newRow(name + at) << base << draw(size, change);
                QTest::newRow("dithered, " + name + at) << dithered(base) << dithered(draw(size, change));
            }
            QTest::newRow("every channel a level past the tolerance" + at)
                << base << nudged(base, ImageDifference::kChannelTolerance + 1);
            QTest::newRow("one pixel more spoiled than allowed" + at) << base << spoiled(base, allowedPixels(size) + 1);
        }
    }

    void realChangesOfTheDrawingFail()
    {
        QFETCH(QImage, expected);
        QFETCH(QImage, actual);
        QVERIFY(!ImageDifference(expected, actual).problem().isEmpty());
    }
};

QTEST_GUILESS_MAIN(ImageDifferenceTest)
#include "ImageDifferenceTest.moc"

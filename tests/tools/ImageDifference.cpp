#include "ImageDifference.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using Channels = std::array<int, 4>;

Channels channelsOf(QRgb pixel) { return {qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)}; }

int channelDistance(QRgb a, QRgb b)
{
    const Channels x = channelsOf(a);
    const Channels y = channelsOf(b);
    int distance = 0;
    for (std::size_t c = 0; c < x.size(); ++c)
        distance = std::max(distance, std::abs(x[c] - y[c]));
    return distance;
}

}  // namespace

ImageDifference::ImageDifference(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size()) {
        problem_ = QStringLiteral("%1x%2 pixels, not %3x%4")
                       .arg(actual.width())
                       .arg(actual.height())
                       .arg(expected.width())
                       .arg(expected.height());
        return;
    }
    // Premultiplied, so that the colour of a transparent pixel, which
    // nobody sees, does not count.
    const QImage a = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    compareAreas(a, b);
    if (problem_.isEmpty() && expected.format() != QImage::Format_Indexed8 &&
        actual.format() != QImage::Format_Indexed8)
        comparePixels(a, b);
}

void ImageDifference::compareAreas(const QImage& a, const QImage& b)
{
    // Beyond the border both images are transparent, and the area keeps its
    // size there, so that a corner weighs no more than the middle.
    constexpr int kAreaPixels = (2 * kAreaRadius + 1) * (2 * kAreaRadius + 1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            Channels sum{};
            for (int v = std::max(0, y - kAreaRadius); v <= std::min(a.height() - 1, y + kAreaRadius); ++v) {
                for (int u = std::max(0, x - kAreaRadius); u <= std::min(a.width() - 1, x + kAreaRadius); ++u) {
                    const Channels p = channelsOf(a.pixel(u, v));
                    const Channels q = channelsOf(b.pixel(u, v));
                    for (std::size_t c = 0; c < sum.size(); ++c)
                        sum[c] += p[c] - q[c];
                }
            }
            for (const int difference : sum) {
                if (std::abs(difference) > kAreaTolerance * kAreaPixels) {
                    problem_ = QStringLiteral("around (%1, %2) the colour differs by %3 levels on average "
                                              "(at most %4 may)")
                                   .arg(x)
                                   .arg(y)
                                   .arg(std::abs(difference) / kAreaPixels)
                                   .arg(kAreaTolerance);
                    return;
                }
            }
        }
    }
}

void ImageDifference::comparePixels(const QImage& a, const QImage& b)
{
    qsizetype differing = 0;
    int largest = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int distance = channelDistance(a.pixel(x, y), b.pixel(x, y));
            largest = std::max(largest, distance);
            if (distance > kChannelTolerance && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    const qsizetype allowed =
        std::max<qsizetype>(kFewestPixels, qsizetype(a.width()) * a.height() * kPixelsPerThousand / 1000);
    if (differing > allowed)
        problem_ = QStringLiteral("%1 pixels differ by more than %2 levels (at most %3 may), the first at (%4, %5); "
                                  "the largest difference is %6 levels")
                       .arg(differing)
                       .arg(kChannelTolerance)
                       .arg(allowed)
                       .arg(first.x())
                       .arg(first.y())
                       .arg(largest);
}

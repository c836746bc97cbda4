#pragma once

#include <QImage>
#include <QString>

// Whether two drawings of one picture show the same thing. Antialiased
// edges come out a little differently with the CPU's vector instructions
// and the compiler's flags: a pixel strays by a few levels, a few edge
// pixels by more, and in an image dithered to a palette such a stray moves
// the dither pattern, so that hundreds of single pixels swing by a palette
// step while every small area keeps its colour. A moved, thickened,
// recoloured or missing stroke changes the colour of whole areas.
class ImageDifference {
public:
    // Every area of (2 * kAreaRadius + 1) pixels square keeps its mean
    // colour (premultiplied, each channel) within kAreaTolerance levels of 255.
    static constexpr int kAreaRadius = 2;
    static constexpr int kAreaTolerance = 12;
    // Full colour only: a pixel differs when a channel is further apart than
    // kChannelTolerance; kPixelsPerThousand of the pixels, and at least
    // kFewestPixels, may differ.
    static constexpr int kChannelTolerance = 24;
    static constexpr int kPixelsPerThousand = 5;
    static constexpr int kFewestPixels = 2;

    ImageDifference(const QImage& expected, const QImage& actual);

    // Empty when the images match within the tolerances; else what differs.
    QString problem() const { return problem_; }

private:
    void compareAreas(const QImage& a, const QImage& b);
    void comparePixels(const QImage& a, const QImage& b);

    QString problem_;
};

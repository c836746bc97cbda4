#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varkelo {

// An area of the screen as 8-bit red, green and blue, row by row: what the
// pixel watch compares, and what it keeps in a binary PPM file.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool operator==(const RgbImage&) const = default;
    // Pixels that differ from `other`'s; every one when the sizes differ.
    long long differingPixels(const RgbImage& other) const;
    // How many columns the pixels that differ from `other`'s span, from the
    // leftmost to the rightmost; 0 when none differ, the width when the sizes do.
    int differingWidth(const RgbImage& other) const;
};

// Throws std::runtime_error naming the file and what is wrong.
RgbImage readPpm(const std::string& path);
void writePpm(const RgbImage& image, const std::string& path);

}  // namespace varkelo

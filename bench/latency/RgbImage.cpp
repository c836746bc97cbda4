#include "RgbImage.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace varkelo {

long long RgbImage::differingPixels(const RgbImage& other) const
{
    if (width != other.width || height != other.height)
        return static_cast<long long>(std::max(width * height, other.width * other.height));
    long long count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        count += !std::equal(pixels.begin() + i, pixels.begin() + i + 3, other.pixels.begin() + i);
    return count;
}

int RgbImage::differingWidth(const RgbImage& other) const
{
    if (width != other.width || height != other.height)
        return std::max(width, other.width);
    int left = width;
    int right = -1;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        if (std::equal(pixels.begin() + i, pixels.begin() + i + 3, other.pixels.begin() + i))
            continue;
        const int column = static_cast<int>(i / 3 % width);
        left = std::min(left, column);
        right = std::max(right, column);
    }
    return right < 0 ? 0 : right - left + 1;
}

RgbImage readPpm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened");
    std::string magic;
    RgbImage image;
    int maximum = 0;
    in >> magic >> image.width >> image.height >> maximum;
    if (!in || magic != "P6" || maximum != 255 || image.width <= 0 || image.height <= 0)
        throw std::runtime_error(path + ": not a binary PPM file of 8-bit channels");
    in.get();
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    if (in.gcount() != static_cast<std::streamsize>(image.pixels.size()))
        throw std::runtime_error(path + ": ends before its " + std::to_string(image.width) + "x" +
                                 std::to_string(image.height) + " pixels do");
    return image;
}

void writePpm(const RgbImage& image, const std::string& path)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(image.pixels.data()),
                  static_cast<std::streamsize>(image.pixels.size()));
        if (!out.flush())
            throw std::runtime_error(partial + ": cannot be written");
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0)
        throw std::runtime_error(path + ": cannot be replaced by " + partial);
}

}  // namespace varkelo

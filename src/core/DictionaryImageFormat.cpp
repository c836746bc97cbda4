#include "core/DictionaryImageFormat.h"

#include <algorithm>
#include <cstring>

namespace varkelo::image {

std::uint64_t checksum(std::span<const std::byte> bytes)
{
    // Four independent lanes keep the multiplier busy; each step is a
    // bijection of the lane, so a change in any one word always shows.
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    constexpr std::uint64_t kMix = 0xC2B2AE3D27D4EB4FULL;
    std::array<std::uint64_t, 4> lanes = {1, 2, 3, 4};
    const std::byte* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + at + 8 * lane, 8);
            lanes[lane] = std::rotl((lanes[lane] ^ word) * kOdd, 31);
        }
    }
    std::uint64_t hash = static_cast<std::uint64_t>(size) * kMix;
    for (; at < size; ++at)
        hash = std::rotl((hash ^ static_cast<std::uint64_t>(data[at])) * kOdd, 23);
    for (std::uint64_t lane : lanes)
        hash = std::rotl((hash ^ lane) * kMix, 27) * kOdd;
    hash ^= hash >> 29;
    hash *= kMix;
    return hash ^ (hash >> 32);
}

std::vector<std::uint32_t> blockMinima(std::span<const std::uint32_t> order)
{
    const std::uint64_t blocks = blocksFor(order.size());
    const std::uint64_t levels = levelsFor(blocks);
    std::vector<std::uint32_t> table(static_cast<std::size_t>(levels * blocks));
    for (std::uint64_t b = 0; b < blocks; ++b) {
        const auto from = order.begin() + static_cast<std::ptrdiff_t>(b * kBlock);
        const auto to = order.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>((b + 1) * kBlock, order.size()));
        table[b] = *std::min_element(from, to);
    }
    for (std::uint64_t level = 1; level < levels; ++level) {
        const std::uint32_t* below = table.data() + (level - 1) * blocks;
        std::uint32_t* here = table.data() + level * blocks;
        const std::uint64_t half = std::uint64_t{1} << (level - 1);
        for (std::uint64_t b = 0; b < blocks; ++b)
            here[b] = b + half < blocks ? std::min(below[b], below[b + half]) : below[b];
    }
    return table;
}

}  // namespace varkelo::image

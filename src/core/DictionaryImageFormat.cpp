#include "core/DictionaryImageFormat.h"

#include <algorithm>
#include <cstring>

namespace varkelo::image {

namespace {

// Four independent lanes keep the multiplier busy; each step is a
// bijection of the lane, so a change in any one word always shows.
constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMix = 0xC2B2AE3D27D4EB4FULL;

}  // namespace

void ChecksumStream::step(const std::byte* data)
{
    for (std::size_t lane = 0; lane < 4; ++lane) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + 8 * lane, 8);
        lanes_[lane] = std::rotl((lanes_[lane] ^ word) * kOdd, 31);
    }
}

void ChecksumStream::add(std::span<const std::byte> bytes)
{
    size_ += bytes.size();
    std::size_t at = 0;
    if (pendingBytes_ > 0) {
        const std::size_t taken = std::min(kStep - pendingBytes_, bytes.size());
        std::memcpy(pending_.data() + pendingBytes_, bytes.data(), taken);
        pendingBytes_ += taken;
        at = taken;
        if (pendingBytes_ < kStep)
            return;
        step(pending_.data());
        pendingBytes_ = 0;
    }
    for (; at + kStep <= bytes.size(); at += kStep)
        step(bytes.data() + at);
    pendingBytes_ = bytes.size() - at;
    if (pendingBytes_ > 0)
        std::memcpy(pending_.data(), bytes.data() + at, pendingBytes_);
}

std::uint64_t ChecksumStream::finish() const
{
    std::uint64_t hash = size_ * kMix;
    for (std::size_t at = 0; at < pendingBytes_; ++at)
        hash = std::rotl((hash ^ static_cast<std::uint64_t>(pending_[at])) * kOdd, 23);
    for (std::uint64_t lane : lanes_)
        hash = std::rotl((hash ^ lane) * kMix, 27) * kOdd;
    hash ^= hash >> 29;
    hash *= kMix;
    return hash ^ (hash >> 32);
}

std::uint64_t checksum(std::span<const std::byte> bytes)
{
    ChecksumStream stream;
    stream.add(bytes);
    return stream.finish();
}

std::optional<std::uint64_t> declaredChecksum(std::span<const std::byte> bytes)
{
    if (bytes.size() < kChecksumAt + 8)
        return std::nullopt;
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data() + kChecksumAt, 8);
    return value;
}

std::vector<std::uint32_t> blockMinima(std::span<const std::uint32_t> order)
{
    const std::uint64_t blocks = blocksFor(order.size());
    const std::uint64_t levels = levelsFor(blocks);
    std::vector<std::uint32_t> table(static_cast<std::size_t>(levels * blocks));
    for (std::uint64_t b = 0; b < blocks; ++b) {
        const auto from = order.begin() + static_cast<std::ptrdiff_t>(b * kBlock);
        const auto to =
            order.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>((b + 1) * kBlock, order.size()));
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

#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace varkelo::image {

// The byte layout shared by the writer and the reader. Every number is
// little-endian; every position is a byte offset from the start of the image
// and a multiple of 4, so the arrays can be read where they lie.
//
//   header      kHeaderBytes
//   offsets     per list, count + 1 entry starts in the text (UTF-16 units)
//   order       per headword list, the entries sorted by their search form
//               (core/SearchFold), ties in list order
//   minima      per headword list, over blocks of kBlock sorted positions:
//               minima[level * blocks + b] is the least list index among
//               blocks b .. b + 2^level - 1 (clipped to the last block)
//   forms       per headword list, its table of inflected forms
//               (core/FormsTable): count + 1 form starts in the table's
//               text (UTF-16 units), count headword indices, then the forms'
//               text, padded to a multiple of 4 bytes
//   text        every entry's UTF-16 code units, one after another
static_assert(std::endian::native == std::endian::little, "the image is read in place as little-endian");

inline constexpr std::array<char, 8> kMagic = {'V', 'K', 'D', 'I', 'M', 'A', 'G', 'E'};
// 3: the tables of inflected forms. 2: the index is sorted by the search
// form; version 1 sorted by case alone.
inline constexpr std::uint32_t kVersion = 3;
inline constexpr std::uint32_t kBlock = 32;
inline constexpr std::size_t kLists = 4;          // eword, pmean, pword, emean
inline constexpr std::size_t kHeadwordLists = 2;  // eword, pword

// Field positions in the header.
inline constexpr std::size_t kMagicAt = 0;
inline constexpr std::size_t kVersionAt = 8;
inline constexpr std::size_t kHeaderBytesAt = 12;
inline constexpr std::size_t kFileBytesAt = 16;  // 64-bit
inline constexpr std::size_t kChecksumAt = 24;   // 64-bit, over every byte after it
inline constexpr std::size_t kChecksummedFrom = 32;
inline constexpr std::size_t kTextUnitsAt = 32;
inline constexpr std::size_t kTextAt = 36;
inline constexpr std::size_t kCountsAt = 40;      // 4 x u32
inline constexpr std::size_t kOffsetsAt = 56;     // 4 x u32
inline constexpr std::size_t kOrderAt = 72;       // 2 x u32
inline constexpr std::size_t kMinimaAt = 80;      // 2 x u32
inline constexpr std::size_t kFormsAt = 88;       // 2 x u32
inline constexpr std::size_t kFormCountsAt = 96;  // 2 x u32
inline constexpr std::size_t kFormUnitsAt = 104;  // 2 x u32
inline constexpr std::size_t kHeaderBytes = 112;

// Which list each headword index belongs to.
inline constexpr std::array<std::size_t, kHeadwordLists> kHeadwordList = {0, 2};

// Blocks of sorted positions in a list of `count` entries, and the levels of
// the minimum table over them.
inline constexpr std::uint64_t blocksFor(std::uint64_t count) { return (count + kBlock - 1) / kBlock; }
inline constexpr std::uint64_t levelsFor(std::uint64_t blocks) { return blocks == 0 ? 0 : std::bit_width(blocks); }

// The bytes of a forms table of `count` forms and `units` units of text.
inline constexpr std::uint64_t formsBytes(std::uint64_t count, std::uint64_t units)
{
    return 4 * (count + 1) + 4 * count + (2 * units + 3) / 4 * 4;
}

// Detects damage, not tampering: the reader checks the structure itself.
std::uint64_t checksum(std::span<const std::byte> bytes);

// The checksum an image's header declares; nothing when the bytes are too
// few to hold one.
std::optional<std::uint64_t> declaredChecksum(std::span<const std::byte> bytes);

// The same checksum of bytes that come in pieces, for an image written as
// it is made rather than first assembled in memory.
class ChecksumStream {
public:
    void add(std::span<const std::byte> bytes);
    std::uint64_t finish() const;

private:
    static constexpr std::size_t kStep = 32;
    std::array<std::uint64_t, 4> lanes_ = {1, 2, 3, 4};
    std::array<std::byte, kStep> pending_{};
    std::size_t pendingBytes_ = 0;
    std::uint64_t size_ = 0;
    void step(const std::byte* data);
};

// The minimum table for one sorted order, laid out as in the image.
std::vector<std::uint32_t> blockMinima(std::span<const std::uint32_t> order);

}  // namespace varkelo::image

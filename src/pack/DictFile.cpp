#include "pack/DictFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/MappedFile.h"
#include "pack/ByteSource.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack {
namespace {

constexpr unsigned char kExtraField = 4, kFileName = 8, kComment = 16, kHeaderCrc = 2;

unsigned littleEndian16(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1]))
                                                       << 8;
}

}  // namespace

struct DictFile::Inflater {
    z_stream stream{};
    bool started = false;
    ~Inflater()
    {
        if (started)
            inflateEnd(&stream);
    }
};

DictFile::DictFile(const std::filesystem::path& path) : path_(path)
{
    std::error_code error;
    file_ = MappedFile::open(path, error);
    if (!file_)
        throw SourceError(name() + ": cannot be read (" + error.message() + ")");
    const auto mapped = file_->bytes();
    bytes_ = std::string_view(reinterpret_cast<const char*>(mapped.data()), mapped.size());
    if (bytes_.size() < 2 || bytes_[0] != '\x1F' || bytes_[1] != '\x8B') {
        size_ = bytes_.size();
        return;
    }
    readChunkTable(bytes_);
    if (chunkOffsets_.empty()) {
        file_.reset();  // the whole content replaces the mapping
        whole_ = readWholeSource(path);
        bytes_ = {};
        size_ = whole_.size();
    }
}

DictFile::~DictFile() = default;

std::string DictFile::name() const { return fileName(path_); }

void DictFile::fail(const std::string& what) const { throw SourceError(name() + ": " + what); }

// The dictzip header: gzip's, with an extra field "RA" listing the
// compressed size of each chunk of CHLEN inflated bytes.
void DictFile::readChunkTable(std::string_view header)
{
    if (header.size() < 18)
        fail("the gzip header is cut short");
    const auto flags = static_cast<unsigned char>(header[3]);
    if (!(flags & kExtraField))
        return;
    std::size_t at = 10;
    const std::size_t extraEnd = at + 2 + littleEndian16(header, at);
    if (extraEnd > header.size())
        fail("the gzip extra field runs past the end");
    std::vector<std::uint64_t> sizes;
    for (at += 2; at + 4 <= extraEnd;) {
        const std::size_t length = littleEndian16(header, at + 2);
        const std::size_t data = at + 4;
        if (data + length > extraEnd)
            fail("the gzip extra field runs past the end");
        if (header[at] == 'R' && header[at + 1] == 'A' && length >= 6) {
            chunkLength_ = littleEndian16(header, data + 2);
            const std::size_t count = littleEndian16(header, data + 4);
            if (littleEndian16(header, data) != 1 || 6 + 2 * count > length || chunkLength_ == 0)
                fail("the dictzip chunk table is malformed");
            for (std::size_t i = 0; i < count; ++i)
                sizes.push_back(littleEndian16(header, data + 6 + 2 * i));
        }
        at = data + length;
    }
    at = extraEnd;
    for (const unsigned char flag : {kFileName, kComment})
        if (flags & flag) {
            const auto end = header.find('\0', at);
            if (end == std::string_view::npos)
                fail("the gzip header is cut short");
            at = end + 1;
        }
    if (flags & kHeaderCrc)
        at += 2;
    if (chunkLength_ == 0)
        return;
    chunkOffsets_.push_back(at);
    for (const auto size : sizes)
        chunkOffsets_.push_back(chunkOffsets_.back() + size);
    if (chunkOffsets_.back() + 8 > header.size())
        fail("the dictzip chunk table reaches past the end of the file");
    // The trailer gives the length modulo 2^32; the table places it.
    const std::size_t count = sizes.size();
    const auto tail = header.substr(header.size() - 4);
    std::uint64_t size = littleEndian16(tail, 0) | std::uint64_t(littleEndian16(tail, 2)) << 16;
    const std::uint64_t floor = count == 0 ? 0 : (count - 1) * chunkLength_;
    while (size <= floor && count > 0)
        size += std::uint64_t(1) << 32;
    if (size > count * chunkLength_)
        fail("the dictzip chunk table does not match the inflated length");
    size_ = size;
}

void DictFile::inflateChunk(std::size_t chunk, char* out)
{
    const std::uint64_t expected = chunk + 1 == chunkOffsets_.size() - 1 ? size_ - chunk * chunkLength_ : chunkLength_;
    if (!inflater_)
        inflater_ = std::make_unique<Inflater>();
    z_stream& stream = inflater_->stream;
    if (!inflater_->started) {
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            fail("zlib cannot start");
        inflater_->started = true;
    } else if (inflateReset(&stream) != Z_OK) {
        fail("zlib cannot start");
    }
    const auto compressed = bytes_.substr(chunkOffsets_[chunk], chunkOffsets_[chunk + 1] - chunkOffsets_[chunk]);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(expected + 1);
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    const std::uint64_t produced = expected + 1 - stream.avail_out;
    const auto where = [&] { return std::to_string(chunk) + " at byte " + std::to_string(chunkOffsets_[chunk]); };
    if (status != Z_OK && status != Z_STREAM_END)
        fail("broken dictzip data in chunk " + where());
    if (produced != expected)
        fail("dictzip chunk " + where() + " inflates to " + std::to_string(produced) + " bytes, not " +
             std::to_string(expected));
}

// Reads mostly rise through the file, and a page behind them is seldom
// read again: kept mapped to the end, the whole file would stay resident
// beside the entries built from it. A page read again is simply read anew.
void DictFile::releaseBefore(std::uint64_t at)
{
#if defined(__unix__)
    constexpr std::uint64_t kStep = 4 * 1024 * 1024;
    static const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const std::uint64_t end = std::min<std::uint64_t>(at, bytes_.size()) / page * page;
    if (end < released_ + kStep)
        return;
    madvise(const_cast<char*>(bytes_.data()) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
#else
    (void)at;
#endif
}

std::string_view DictFile::read(std::uint64_t offset, std::uint64_t length)
{
    if (offset > size_ || length > size_ - offset)
        fail("bytes " + std::to_string(offset) + " to " + std::to_string(offset + length) + " are beyond its end (" +
             std::to_string(size_) + " bytes)");
    if (length == 0)
        return {};
    if (chunkOffsets_.empty()) {
        if (whole_.empty()) {
            releaseBefore(offset);
            return bytes_.substr(offset, length);
        }
        return std::string_view(whole_).substr(offset, length);
    }
    const std::size_t first = offset / chunkLength_;
    const std::size_t last = (offset + length - 1) / chunkLength_;
    if (first < windowFirst_ || first >= windowEnd_) {
        windowSize_ = 0;
        windowFirst_ = windowEnd_ = first;
    } else if (first > windowFirst_) {
        const std::size_t dropped = (first - windowFirst_) * chunkLength_;
        std::memmove(window_.get(), window_.get() + dropped, windowSize_ - dropped);
        windowSize_ -= dropped;
        windowFirst_ = first;
    }
    // Room for the chunks to come, each whole, and the byte that tells a chunk longer than it should be.
    const std::size_t needed = windowSize_ + (last + 1 - windowEnd_) * chunkLength_ + 1;
    if (needed > windowRoom_) {
        auto grown = std::make_unique_for_overwrite<char[]>(needed);
        if (windowSize_ > 0)
            std::memcpy(grown.get(), window_.get(), windowSize_);
        window_ = std::move(grown);
        windowRoom_ = needed;
    }
    releaseBefore(chunkOffsets_[windowEnd_]);
    for (; windowEnd_ <= last; ++windowEnd_) {
        inflateChunk(windowEnd_, window_.get() + windowSize_);
        windowSize_ += windowEnd_ + 1 == chunkOffsets_.size() - 1 ? size_ - windowEnd_ * chunkLength_ : chunkLength_;
    }
    return std::string_view(window_.get(), windowSize_).substr(offset - windowFirst_ * chunkLength_, length);
}

}  // namespace varkelo::pack

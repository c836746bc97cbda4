#include "pack/ByteSource.h"

#include <array>
#include <cstring>

#include "core/PathText.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

std::string fileName(const std::filesystem::path& path) { return utf8OfPath(path); }

FileByteSource::FileByteSource(const std::filesystem::path& path) : path_(path), stream_(path, std::ios::binary)
{
    if (!stream_)
        throw SourceError(fileName(path) + ": cannot be read");
}

std::size_t FileByteSource::read(char* out, std::size_t size)
{
    stream_.read(out, static_cast<std::streamsize>(size));
    const auto got = static_cast<std::size_t>(stream_.gcount());
    if (got < size) {
        if (stream_.bad())
            throw SourceError(fileName(path_) + ": read error after byte " + std::to_string(consumed_ + got));
        stream_.clear(std::ios::eofbit);
    }
    consumed_ += got;
    return got;
}

GzipByteSource::GzipByteSource(const std::filesystem::path& path) : path_(path), file_(path), input_(kReadSize)
{
    // 16 + MAX_WBITS: gzip framing, whose trailer's CRC and length zlib checks.
    if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK)
        throw SourceError(fileName(path) + ": zlib cannot start");
}

GzipByteSource::~GzipByteSource() { inflateEnd(&stream_); }

void GzipByteSource::fail(const std::string& what) const
{
    throw SourceError(fileName(path_) + ": " + what + " in the gzip member at byte " + std::to_string(memberStart_));
}

bool GzipByteSource::refill()
{
    const std::size_t got = file_.read(input_.data(), input_.size());
    stream_.next_in = reinterpret_cast<Bytef*>(input_.data());
    stream_.avail_in = static_cast<uInt>(got);
    return got > 0;
}

std::size_t GzipByteSource::read(char* out, std::size_t size)
{
    stream_.next_out = reinterpret_cast<Bytef*>(out);
    stream_.avail_out = static_cast<uInt>(size);
    while (stream_.avail_out > 0 && !finished_) {
        if (stream_.avail_in == 0 && !refill()) {
            if (inMember_)
                fail("the file ends");
            finished_ = true;
            break;
        }
        if (!inMember_) {
            memberStart_ = file_.consumed() - stream_.avail_in;
            inMember_ = true;
        }
        const int status = inflate(&stream_, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            // Another member may follow, as `cat a.gz b.gz` makes.
            inMember_ = false;
            inflateReset(&stream_);
        } else if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
            fail(std::string("broken data (") + (stream_.msg ? stream_.msg : "invalid") + ")");
        } else if (status == Z_MEM_ERROR) {
            fail("out of memory");
        }
    }
    return size - stream_.avail_out;
}

bool isGzipFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::array<unsigned char, 2> magic{};
    stream.read(reinterpret_cast<char*>(magic.data()), 2);
    return stream.gcount() == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
}

std::unique_ptr<ByteSource> openByteSource(const std::filesystem::path& path)
{
    if (isGzipFile(path))
        return std::make_unique<GzipByteSource>(path);
    return std::make_unique<FileByteSource>(path);
}

std::string readWholeSource(const std::filesystem::path& path)
{
    const auto source = openByteSource(path);
    std::string content;
    std::array<char, 64 * 1024> buffer;
    while (const std::size_t got = source->read(buffer.data(), buffer.size()))
        content.append(buffer.data(), got);
    return content;
}

}  // namespace varkelo::pack

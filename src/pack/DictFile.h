#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo {
class MappedFile;
}

namespace varkelo::pack {

// The definitions file that StarDict and dictd share: plain (.dict), read in
// place, or dictzip (.dict.dz), whose chunk table lets a read inflate only
// the chunks it covers. A gzip file without that table is inflated whole.
class DictFile {
public:
    explicit DictFile(const std::filesystem::path& path);
    ~DictFile();
    DictFile(const DictFile&) = delete;
    DictFile& operator=(const DictFile&) = delete;

    // Size of the (inflated) content.
    std::uint64_t size() const { return size_; }
    // Bytes [offset, offset + length), valid until the next read; throws
    // SourceError when they are not all there. Reads in rising order inflate
    // each chunk once.
    std::string_view read(std::uint64_t offset, std::uint64_t length);
    std::string name() const;

private:
    void readChunkTable(std::string_view header);
    // Inflates `chunk` to `out`, which has room for one byte more than it should give.
    void inflateChunk(std::size_t chunk, char* out);
    [[noreturn]] void fail(const std::string& what) const;
    // Gives back the mapped pages before byte `at` of the file as stored.
    void releaseBefore(std::uint64_t at);

    std::filesystem::path path_;
    std::shared_ptr<const MappedFile> file_;
    std::string_view bytes_;  // the file as stored
    std::uint64_t released_ = 0;
    std::uint64_t size_ = 0;
    std::string whole_;  // the content of a gzip file without a chunk table
    // dictzip: each chunk's place in the file, and the window of inflated chunks
    std::uint64_t chunkLength_ = 0;
    std::vector<std::uint64_t> chunkOffsets_;  // one more than chunks: the end of the last
    std::size_t windowFirst_ = 0;
    std::size_t windowEnd_ = 0;
    // Chunks are inflated straight into the window, by one inflater kept
    // for all: a string and a zlib state made anew for each chunk cost as
    // much as the inflating.
    struct Inflater;
    std::unique_ptr<Inflater> inflater_;
    std::unique_ptr<char[]> window_;
    std::size_t windowSize_ = 0;
    std::size_t windowRoom_ = 0;
};

}  // namespace varkelo::pack

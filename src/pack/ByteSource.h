#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace varkelo::pack {

// A forward stream of bytes from a file, plain or inflated.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes of `out`; 0 only at the end. Throws SourceError.
    virtual std::size_t read(char* out, std::size_t size) = 0;
    // How far into the file as stored reading has come, for progress.
    virtual std::uint64_t consumed() const = 0;
};

// The bytes of a file as they are.
class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(const std::filesystem::path& path);
    std::size_t read(char* out, std::size_t size) override;
    std::uint64_t consumed() const override { return consumed_; }

private:
    std::filesystem::path path_;
    std::ifstream stream_;
    std::uint64_t consumed_ = 0;
};

// The inflated bytes of a gzip file, member after member as gzip(1) reads
// them. A fault names the file and the byte where its member starts.
class GzipByteSource : public ByteSource {
public:
    explicit GzipByteSource(const std::filesystem::path& path);
    ~GzipByteSource() override;
    GzipByteSource(const GzipByteSource&) = delete;
    GzipByteSource& operator=(const GzipByteSource&) = delete;
    std::size_t read(char* out, std::size_t size) override;
    std::uint64_t consumed() const override { return file_.consumed(); }

private:
    bool refill();
    [[noreturn]] void fail(const std::string& what) const;

    std::filesystem::path path_;
    FileByteSource file_;
    std::vector<char> input_;
    z_stream stream_{};
    std::uint64_t memberStart_ = 0;
    bool inMember_ = false;
    bool finished_ = false;
};

// True when the file starts with the gzip magic bytes.
bool isGzipFile(const std::filesystem::path& path);

// The file's bytes, inflated when it is gzip.
std::unique_ptr<ByteSource> openByteSource(const std::filesystem::path& path);

// The whole (inflated) content of a file, for the small ones a format reads at once.
std::string readWholeSource(const std::filesystem::path& path);

// The file's name for messages: its last component, as the user typed it.
std::string fileName(const std::filesystem::path& path);

}  // namespace varkelo::pack

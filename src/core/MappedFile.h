#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "core/FileIdentity.h"

namespace varkelo {

// A whole file mapped read-only into memory, for reading data in place.
// The mapping's address is page-aligned and lives as long as the object.
class MappedFile {
public:
    // The file at `path`, or nothing with the reason in `error` (a missing
    // file gives std::errc::no_such_file_or_directory).
    static std::shared_ptr<const MappedFile> open(const std::filesystem::path& path, std::error_code& error);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::byte> bytes() const { return {static_cast<const std::byte*>(address_), size_}; }
    // The mapped file as it was when opened, read from the open file itself
    // rather than its path; nothing when the system would not say.
    const std::optional<FileIdentity>& identity() const { return identity_; }

private:
    MappedFile(const void* address, std::size_t size, void* handle, std::optional<FileIdentity> identity)
        : address_(address), size_(size), handle_(handle), identity_(identity)
    {
    }

    const void* address_;
    std::size_t size_;
    void* handle_;  // what the platform needs to release the mapping
    std::optional<FileIdentity> identity_;
};

}  // namespace varkelo

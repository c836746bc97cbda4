#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#ifndef _WIN32
struct stat;
#endif

namespace varkelo {

// What tells one state of a file from another without reading it: which file
// (device and inode, or volume and file index on Windows), its size, and when
// its contents and its metadata last changed, in nanoseconds since 1970. A
// file written anew, replaced by a rename or removed gets another identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;

    // The file that `file` names now, links followed; nothing when there is none or it cannot be read.
    static std::optional<FileIdentity> of(const std::filesystem::path& file);
#ifdef _WIN32
    // `file` is an open HANDLE.
    static std::optional<FileIdentity> ofHandle(void* file);
#else
    static FileIdentity ofStatus(const struct stat& status);
#endif
};

}  // namespace varkelo

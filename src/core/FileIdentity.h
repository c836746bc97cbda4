#pragma once

#include <cstdint>

namespace varkelo {

// What tells one state of a file from another without reading it: which file
// (device and inode, or volume and file index on Windows), its size, and when
// its contents and its metadata last changed, in nanoseconds since 1970.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace varkelo

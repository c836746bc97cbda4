#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/FileIdentity.h"

namespace varkelo {

// A dictionary image file as it was when opened for a check.
struct CheckedImage {
    std::filesystem::path path;  // absolute
    FileIdentity identity;
    std::uint64_t checksum = 0;   // as its header declares it
    std::int64_t openedAtNs = 0;  // the clock when `identity` was taken, nanoseconds since 1970
};

// The user's private record of the image files that passed the full check,
// so that a file unchanged since need not be checked in full again; the
// last kKept files, one a line. A record that cannot be read or makes no
// sense vouches for nothing, and the next file remembered replaces it.
//
// Why an unchanged identity means unchanged bytes: any write to a file sets
// its change time (ctime) to the present, and no user program can set it
// back; replacing the file (an install, mv) gives another inode. A change
// within the clock's granularity of the moment the identity was taken could
// leave it as it was, so a file whose change time is not well before that
// moment is checked in full again, however often it is seen. The record's
// folder and file are the user's alone: another user cannot vouch for a file.
// A file vouched for is still bounded, so a record wrong for any reason
// gives wrong text at worst, never a read outside the file.
class CheckedImageRecord {
public:
    static constexpr std::size_t kKept = 16;
    static constexpr std::int64_t kRacyNs = 2'000'000'000;

    using Clock = std::function<std::int64_t()>;  // nanoseconds since 1970

    // No record: every file is checked in full and none is remembered.
    CheckedImageRecord();
    explicit CheckedImageRecord(std::filesystem::path file, Clock now = systemNow);

    static std::int64_t systemNow();

    std::int64_t now() const { return now_(); }
    // Whether `image` is a file remembered with this very identity and checksum.
    bool vouchesFor(const CheckedImage& image) const;
    // Adds `image`, in place of what was remembered of its path; a record
    // that cannot be written is left as it is.
    void remember(const CheckedImage& image) const;

private:
    std::vector<CheckedImage> read() const;

    std::filesystem::path file_;
    Clock now_;
};

}  // namespace varkelo

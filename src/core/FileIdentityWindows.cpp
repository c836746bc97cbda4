#include "core/FileIdentity.h"

#include <windows.h>

namespace varkelo {
namespace {

// FILETIME counts 100 ns since 1601; the identity counts nanoseconds since 1970.
std::int64_t nanoseconds(LONGLONG ticks) { return (ticks - 116'444'736'000'000'000LL) * 100; }

std::int64_t nanoseconds(const FILETIME& time)
{
    return nanoseconds(static_cast<LONGLONG>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime));
}

}  // namespace

std::optional<FileIdentity> FileIdentity::of(const std::filesystem::path& file)
{
    // Attributes alone, shared every way, so that a writer or a rename is never held up.
    const HANDLE handle =
        ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileIdentity> identity = ofHandle(handle);
    ::CloseHandle(handle);
    return identity;
}

// The change time is the metadata's; a file system without one leaves it
// at zero, and the last write time has to do.
std::optional<FileIdentity> FileIdentity::ofHandle(void* file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information))
        return std::nullopt;
    FileIdentity identity;
    identity.device = information.dwVolumeSerialNumber;
    identity.inode = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    identity.size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    identity.modifiedNs = nanoseconds(information.ftLastWriteTime);
    FILE_BASIC_INFO basic{};
    identity.changedNs =
        ::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) && basic.ChangeTime.QuadPart != 0
            ? nanoseconds(basic.ChangeTime.QuadPart)
            : identity.modifiedNs;
    return identity;
}

}  // namespace varkelo

#include "core/MappedFile.h"

#include <windows.h>

namespace varkelo {
namespace {

// FILETIME counts 100 ns since 1601; the identity counts nanoseconds since 1970.
std::int64_t nanoseconds(LONGLONG ticks) { return (ticks - 116'444'736'000'000'000LL) * 100; }

std::int64_t nanoseconds(const FILETIME& time)
{
    return nanoseconds(static_cast<LONGLONG>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime));
}

// The change time is the metadata's; a file system without one leaves it
// at zero, and the last write time has to do.
std::optional<FileIdentity> identityOf(HANDLE file)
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

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::open(const std::filesystem::path& path, std::error_code& error)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        error = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                    ? std::make_error_code(std::errc::no_such_file_or_directory)
                    : std::error_code(static_cast<int>(code), std::system_category());
        return nullptr;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
        error = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
        ::CloseHandle(file);
        return nullptr;
    }
    const std::optional<FileIdentity> identity = identityOf(file);
    // An empty file cannot be mapped; it is simply no bytes.
    if (size.QuadPart == 0) {
        ::CloseHandle(file);
        return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0, nullptr, identity));
    }
    const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ::CloseHandle(file);
    if (mapping == nullptr) {
        error = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
        return nullptr;
    }
    const void* address = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (address == nullptr) {
        error = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
        ::CloseHandle(mapping);
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(
        new MappedFile(address, static_cast<std::size_t>(size.QuadPart), mapping, identity));
}

MappedFile::~MappedFile()
{
    if (address_ != nullptr)
        ::UnmapViewOfFile(address_);
    if (handle_ != nullptr)
        ::CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace varkelo

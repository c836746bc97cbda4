#include "core/MappedFile.h"

#include <windows.h>

namespace varkelo {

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
    const std::optional<FileIdentity> identity = FileIdentity::ofHandle(file);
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

#include "core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace varkelo {

std::shared_ptr<const MappedFile> MappedFile::open(const std::filesystem::path& path, std::error_code& error)
{
    // Non-blocking, so that a FIFO in the way cannot hang the start.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        error = {errno, std::generic_category()};
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                        : std::make_error_code(std::errc::invalid_argument);
        ::close(descriptor);
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* address = nullptr;
    // An empty file cannot be mapped; it is simply no bytes.
    if (size > 0) {
        address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (address == MAP_FAILED) {
            error = {errno, std::generic_category()};
            ::close(descriptor);
            return nullptr;
        }
    }
    ::close(descriptor);
    return std::shared_ptr<const MappedFile>(new MappedFile(address, size, nullptr, FileIdentity::ofStatus(status)));
}

MappedFile::~MappedFile()
{
    if (size_ > 0)
        ::munmap(const_cast<void*>(address_), size_);
}

}  // namespace varkelo

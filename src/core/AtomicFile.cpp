#include "core/AtomicFile.h"

#include <fstream>

#include "core/PathText.h"

namespace varkelo {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& fault,
                         FileReaders readers)
{
    return writeFileAtomically(
        path, [&](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }, fault,
        readers);
}

bool writeFileAtomically(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write,
                         std::string& fault, FileReaders readers)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Narrowed before a byte is written, so the file is never readable by others.
        std::error_code narrowed;
        if (out && readers == FileReaders::OwnerOnly)
            std::filesystem::permissions(
                temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, narrowed);
        if (narrowed)
            out.setstate(std::ios::failbit);
        if (out)
            write(out);
        if (!out.flush()) {
            fault = utf8OfPath(temporary) + ": cannot be written";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        fault = utf8OfPath(path) + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace varkelo

#include "core/AtomicFile.h"

#include <fstream>

#include "core/PathText.h"

namespace varkelo {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& fault)
{
    return writeFileAtomically(
        path, [&](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }, fault);
}

bool writeFileAtomically(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write,
                         std::string& fault)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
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

#include "ScratchFolder.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <stdlib.h>
#endif

namespace fs = std::filesystem;

namespace varkelo::test {

ScratchFolder::ScratchFolder(const std::string& purpose)
{
    const fs::path parent = fs::temp_directory_path();
#ifdef _WIN32
    // No mkdtemp here: the process id and a counter, taken only when the
    // folder did not exist before.
    static unsigned counter = 0;
    for (;;) {
        const fs::path candidate =
            parent / (purpose + "-" + std::to_string(::_getpid()) + "-" + std::to_string(counter++));
        if (fs::create_directory(candidate)) {
            path_ = fs::absolute(candidate);
            break;
        }
    }
#else
    std::string pattern = (parent / (purpose + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = fs::absolute(pattern);
#endif
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace varkelo::test

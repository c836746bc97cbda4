#include "pack/InstallPath.h"

#include "core/DictionaryLoader.h"

namespace varkelo::pack {

std::optional<std::filesystem::path> installPath(const XdgFolders& folders, std::string& fault)
{
    auto path = ownDictionaryFile(folders);
    if (!path) {
#ifdef _WIN32
        fault = "APPDATA is not an absolute folder";
#else
        fault = "no absolute XDG_DATA_HOME, and no home folder";
#endif
    }
    return path;
}

}  // namespace varkelo::pack

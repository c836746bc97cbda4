#include "pack/InstallPath.h"

#include "core/PathText.h"

namespace varkelo::pack {

std::optional<std::filesystem::path> installPath(const EnvironmentReader& environment, std::string& fault)
{
    const auto value = [&](const char* name) {
        auto text = environment(name);
        return text && !text->empty() ? text : std::nullopt;
    };
    std::filesystem::path folder;
#ifdef _WIN32
    const auto appData = value("APPDATA");
    if (!appData) {
        fault = "APPDATA is not set";
        return std::nullopt;
    }
    folder = pathFromUtf8(*appData);
#else
    if (const auto dataHome = value("XDG_DATA_HOME")) {
        folder = pathFromUtf8(*dataHome);
    } else if (const auto home = value("HOME")) {
        folder = pathFromUtf8(*home) / ".local/share";
    } else {
        fault = "neither XDG_DATA_HOME nor HOME is set";
        return std::nullopt;
    }
#endif
    // The program ignores a relative folder, so an image put there would never be found.
    if (!folder.is_absolute()) {
        fault = utf8OfPath(folder) + " is not an absolute folder";
        return std::nullopt;
    }
    return folder / "varkelo" / "dictionary.vkd";
}

}  // namespace varkelo::pack

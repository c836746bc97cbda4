#include "core/DictionaryLoader.h"

#include <cstdlib>

#include "core/DictionaryImageFormat.h"
#include "core/MappedFile.h"
#include "core/PathText.h"
#include "core/Utf.h"

namespace varkelo {
namespace {

constexpr const char* kImageName = "varkelo/dictionary.vkd";

std::optional<std::string> nonEmpty(const EnvironmentReader& environment, const char* name)
{
    auto value = environment(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<DictionaryCandidate> dictionaryCandidates(const std::optional<std::filesystem::path>& named,
                                                      const EnvironmentReader& environment)
{
    std::vector<DictionaryCandidate> candidates;
    if (named) {
        candidates.push_back({*named, true});
        return candidates;
    }
    if (const auto chosen = nonEmpty(environment, "VARKELO_DICTIONARY")) {
        candidates.push_back({pathFromUtf8(*chosen), true});
        return candidates;
    }
#ifdef _WIN32
    // The user's roaming application data, then the one shared by all users.
    for (const char* folderVariable : {"APPDATA", "PROGRAMDATA"}) {
        if (const auto value = nonEmpty(environment, folderVariable)) {
            const std::filesystem::path folder = pathFromUtf8(*value);
            if (folder.is_absolute())
                candidates.push_back({folder / kImageName, false});
        }
    }
    return candidates;
#else
    std::optional<std::filesystem::path> dataHome;
    if (const auto value = nonEmpty(environment, "XDG_DATA_HOME"))
        dataHome = pathFromUtf8(*value);
    else if (const auto home = nonEmpty(environment, "HOME"))
        dataHome = pathFromUtf8(*home) / ".local/share";
    if (dataHome && dataHome->is_absolute())
        candidates.push_back({*dataHome / kImageName, false});

    const std::string dataDirs = nonEmpty(environment, "XDG_DATA_DIRS").value_or("/usr/local/share/:/usr/share/");
    for (std::size_t start = 0; start <= dataDirs.size();) {
        std::size_t end = dataDirs.find(':', start);
        if (end == std::string::npos)
            end = dataDirs.size();
        const std::filesystem::path folder = pathFromUtf8(std::string_view(dataDirs).substr(start, end - start));
        if (folder.is_absolute())
            candidates.push_back({folder / kImageName, false});
        start = end + 1;
    }
    return candidates;
#endif
}

std::filesystem::path checkedImageRecordFile(const EnvironmentReader& environment)
{
    constexpr const char* kRecordName = "varkelo/checked-dictionaries";
#ifdef _WIN32
    const auto folder = nonEmpty(environment, "LOCALAPPDATA");
    const std::optional<std::filesystem::path> cacheHome = folder ? std::optional(pathFromUtf8(*folder)) : std::nullopt;
#else
    std::optional<std::filesystem::path> cacheHome;
    if (const auto value = nonEmpty(environment, "XDG_CACHE_HOME"))
        cacheHome = pathFromUtf8(*value);
    else if (const auto home = nonEmpty(environment, "HOME"))
        cacheHome = pathFromUtf8(*home) / ".cache";
#endif
    if (!cacheHome || !cacheHome->is_absolute())
        return {};
    return *cacheHome / kRecordName;
}

LoadedDictionary loadDictionary(const std::vector<DictionaryCandidate>& candidates, std::span<const std::byte> builtIn,
                                const CheckedImageRecord& checked)
{
    LoadedDictionary loaded;
    for (const auto& candidate : candidates) {
        std::error_code error;
        // The clock before the identity: a change after this moment shows in the change time.
        const std::int64_t openedAt = checked.now();
        const auto file = MappedFile::open(candidate.path, error);
        if (!file) {
            if (!candidate.named &&
                (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory))
                continue;
            loaded.fault = utf8OfPath(candidate.path) + ": cannot be opened: " + error.message();
            loaded.faultyFile = candidate.path;
            break;
        }
        // The identity is the mapped file's own, not whatever the path names by now.
        const auto identity = file->identity();
        const auto declared = image::declaredChecksum(file->bytes());
        std::error_code pathError;
        const auto absolute = std::filesystem::absolute(candidate.path, pathError);
        std::optional<CheckedImage> seen;
        if (identity && declared && !pathError)
            seen = CheckedImage{absolute, *identity, *declared, openedAt};
        const bool vouched = seen && checked.vouchesFor(*seen);
        std::string reason;
        if (auto image = DictionaryImage::open(
                file->bytes(), file, vouched ? DictionaryImage::Check::Bounds : DictionaryImage::Check::Everything,
                reason)) {
            if (seen && !vouched)
                checked.remember(*seen);
            loaded.image = std::move(*image);
            loaded.file = candidate.path;
            loaded.checkedInFull = !vouched;
            return loaded;
        }
        loaded.fault = utf8OfPath(candidate.path) + ": " + reason;
        loaded.faultyFile = candidate.path;
        break;
    }
    std::string reason;
    // Built by this program's own build and checked then; a failure here is a broken binary.
    if (auto image = DictionaryImage::open(builtIn, nullptr, DictionaryImage::Check::Layout, reason)) {
        loaded.image = std::move(*image);
    } else {
        if (!loaded.fault.empty())
            loaded.fault += "\n";
        loaded.fault += "the built-in dictionary is damaged: " + reason;
    }
    return loaded;
}

std::optional<std::string> processEnvironment(const char* name)
{
#ifdef _WIN32
    // The narrow environment is in the ANSI code page; the wide one holds any name.
    const std::u16string wideName = utf8ToUtf16(name);
    if (const wchar_t* value = _wgetenv(reinterpret_cast<const wchar_t*>(wideName.c_str())))
        return utf16ToUtf8(reinterpret_cast<const char16_t*>(value));
#else
    if (const char* value = std::getenv(name))
        return std::string(value);
#endif
    return std::nullopt;
}

}  // namespace varkelo

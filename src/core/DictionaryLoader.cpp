#include "core/DictionaryLoader.h"

#include "core/DictionaryImageFormat.h"
#include "core/MappedFile.h"
#include "core/PathText.h"

namespace varkelo {
namespace {

std::filesystem::path imageIn(const std::filesystem::path& dataFolder)
{
    return dataFolder / "varkelo" / "dictionary.vkd";
}

}  // namespace

std::optional<std::filesystem::path> ownDictionaryFile(const XdgFolders& folders)
{
    if (!folders.dataHome)
        return std::nullopt;
    return imageIn(*folders.dataHome);
}

std::vector<DictionaryCandidate> dictionaryCandidates(const std::optional<std::filesystem::path>& named,
                                                      const EnvironmentReader& environment, const XdgFolders& folders)
{
    if (named)
        return {{*named, true}};
    if (const auto chosen = environment("VARKELO_DICTIONARY"); chosen && !chosen->empty())
        return {{pathFromUtf8(*chosen), true}};
    std::vector<DictionaryCandidate> candidates;
    if (const auto own = ownDictionaryFile(folders))
        candidates.push_back({*own, false});
    for (const auto& folder : folders.dataDirs)
        candidates.push_back({imageIn(folder), false});
    return candidates;
}

std::filesystem::path checkedImageRecordFile(const XdgFolders& folders)
{
    if (!folders.cacheHome)
        return {};
    return *folders.cacheHome / "varkelo" / "checked-dictionaries";
}

LoadedDictionary loadDictionary(const std::vector<DictionaryCandidate>& candidates, std::span<const std::byte> builtIn,
                                const CheckedImageRecord& checked, RecordWrite write)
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
        loaded.identity = identity;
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
            if (seen && !vouched && write == RecordWrite::AtOnce)
                checked.remember(*seen);
            else if (seen && !vouched)
                loaded.unrecorded = seen;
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

}  // namespace varkelo

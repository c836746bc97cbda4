#include "core/UserDictionary.h"

#include "core/XdgFolders.h"

namespace varkelo {

UserDictionary UserDictionary::of(const std::optional<std::filesystem::path>& named,
                                  const EnvironmentReader& environment, std::span<const std::byte> builtIn)
{
    const XdgFolders folders = XdgFolders::of(environment);
    return UserDictionary(dictionaryCandidates(named, environment, folders), builtIn,
                          CheckedImageRecord(checkedImageRecordFile(folders)));
}

UserDictionary::UserDictionary(std::vector<DictionaryCandidate> candidates, std::span<const std::byte> builtIn,
                               CheckedImageRecord checked)
    : candidates_(std::move(candidates)), builtIn_(builtIn), checked_(std::move(checked))
{
}

void UserDictionary::record(const LoadedDictionary& loaded) const
{
    if (loaded.unrecorded)
        checked_.remember(*loaded.unrecorded);
}

}  // namespace varkelo

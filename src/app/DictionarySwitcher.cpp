#include "app/DictionarySwitcher.h"

#include "app/DictionaryWarning.h"
#include "app/Unit1.h"

namespace varkelo {
namespace {

std::vector<std::filesystem::path> pathsOf(const std::vector<DictionaryCandidate>& candidates)
{
    std::vector<std::filesystem::path> paths;
    for (const auto& candidate : candidates)
        paths.push_back(candidate.path);
    return paths;
}

}  // namespace

DictionarySwitcher::DictionarySwitcher(TForm1& form, UserDictionary dictionary, const LoadedDictionary& atStart)
    : QObject(&form), form_(form), dictionary_(std::move(dictionary)),
      watch_(new DictionaryWatch(pathsOf(dictionary_.candidates()), this)), warnedFault_(atStart.fault),
      warnedFile_(FileIdentity::of(atStart.faultyFile))
{
    connect(watch_, &DictionaryWatch::changed, this, &DictionarySwitcher::reload);
}

// A fault leaves the shown dictionary in place, still mapped, even when its
// file has gone: a removed or replaced file lives on while it is mapped.
void DictionarySwitcher::reload()
{
    LoadedDictionary loaded = dictionary_.load();
    if (loaded.fault.empty()) {
        warnedFault_.clear();
        form_.SwitchDictionary(std::move(loaded.image));
        return;
    }
    const std::optional<FileIdentity> faultyFile = FileIdentity::of(loaded.faultyFile);
    if (loaded.fault == warnedFault_ && faultyFile == warnedFile_)
        return;
    warnedFault_ = loaded.fault;
    warnedFile_ = faultyFile;
    warnOfRefusedDictionary(loaded.fault);
}

}  // namespace varkelo

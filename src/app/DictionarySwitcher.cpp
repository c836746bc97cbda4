#include "app/DictionarySwitcher.h"

#include <QTimer>

#include <utility>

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

// The file a load would open now, as (path, identity): the first candidate
// that exists, or a named one whether it exists or not; none for the
// built-in image.
std::pair<std::filesystem::path, std::optional<FileIdentity>>
fileToOpen(const std::vector<DictionaryCandidate>& candidates)
{
    for (const auto& candidate : candidates) {
        auto identity = FileIdentity::of(candidate.path);
        if (identity || candidate.named)
            return {candidate.path, identity};
    }
    return {};
}

}  // namespace

DictionarySwitcher::DictionarySwitcher(TForm1& form, UserDictionary dictionary, const LoadedDictionary& atStart)
    : QObject(&form), form_(form), dictionary_(std::move(dictionary)),
      watch_(new DictionaryWatch(pathsOf(dictionary_.candidates()), this)), warnedFault_(atStart.fault),
      warnedFile_(FileIdentity::of(atStart.faultyFile))
{
    connect(watch_, &DictionaryWatch::changed, this, &DictionarySwitcher::reload);
    // The watch begins after the start's load (once the window has painted):
    // a file installed, replaced or removed in between is taken up now.
    const std::filesystem::path& openedAtStart = atStart.file.empty() ? atStart.faultyFile : atStart.file;
    if (fileToOpen(dictionary_.candidates()) != std::pair{openedAtStart, atStart.identity})
        QTimer::singleShot(0, this, &DictionarySwitcher::reload);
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

#include "platform/dictionary/DictionaryWatch.h"

#include <QSet>

#include <system_error>

namespace varkelo {
namespace {

// Long enough to see a whole install (temporary file, write, rename) as one change.
constexpr int kSettleMilliseconds = 250;

QString qPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace

DictionaryWatch::DictionaryWatch(std::vector<std::filesystem::path> files, QObject* parent)
    : QObject(parent), files_(std::move(files))
{
    for (const auto& file : files_)
        identities_.push_back(FileIdentity::of(file));
    settling_.setSingleShot(true);
    settling_.setInterval(kSettleMilliseconds);
    connect(&settling_, &QTimer::timeout, this, &DictionaryWatch::settled);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DictionaryWatch::somethingChanged);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DictionaryWatch::somethingChanged);
    arm();
}

// Re-armed at once rather than when settled: a folder made just now is
// watched before the file is written into it.
void DictionaryWatch::somethingChanged()
{
    arm();
    settling_.start();
}

void DictionaryWatch::settled()
{
    bool differs = false;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const std::optional<FileIdentity> now = FileIdentity::of(files_[i]);
        differs = differs || now != identities_[i];
        identities_[i] = now;
    }
    if (differs)
        emit changed();
}

// The files are watched afresh each time: a watch on a file follows the
// file that was there, which a rename may have replaced.
void DictionaryWatch::arm()
{
    QStringList files;
    QSet<QString> folders;
    for (const auto& file : files_) {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            files << qPath(file);
        std::filesystem::path folder = file.parent_path();
        while (!std::filesystem::is_directory(folder, error) && folder.has_relative_path())
            folder = folder.parent_path();
        if (std::filesystem::is_directory(folder, error))
            folders.insert(qPath(folder));
    }
    QStringList stale = watcher_.files();
    for (const QString& folder : watcher_.directories()) {
        if (!folders.remove(folder))
            stale << folder;
    }
    if (!stale.isEmpty())
        watcher_.removePaths(stale);
    const QStringList added = files + QStringList(folders.begin(), folders.end());
    if (!added.isEmpty())
        watcher_.addPaths(added);
}

}  // namespace varkelo

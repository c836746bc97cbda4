#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace varkelo {

// The lock that two starts of the program take in turn, so that only one of
// them claims the running copy's name. On POSIX systems it is an flock on
// the file: the kernel frees it when its holder ends, however it ends, so no
// lock is ever stale, and taking it writes nothing to the disk. Its holder
// may remove the file; one who was waiting for it then finds the file gone
// and takes the next. On Windows it is Qt's lock file.
class StartLock {
public:
    explicit StartLock(const QString& path);
    ~StartLock();

    // Takes the lock, waiting at most `milliseconds` for its holder: false
    // when it stayed taken, or the file cannot be opened.
    bool TryLock(int milliseconds);
    // Removes the file, which must be locked; the lock goes with this object.
    void Remove();

    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
#ifdef Q_OS_WIN
    std::unique_ptr<QLockFile> file_;
#else
    QString path_;
    int descriptor_ = -1;
#endif
};

}  // namespace varkelo

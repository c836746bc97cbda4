#include "platform/instance/StartLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace varkelo {
namespace {

constexpr auto kRetry = std::chrono::milliseconds(10);

}  // namespace

StartLock::StartLock(const QString& path) : path_(path) {}

StartLock::~StartLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool StartLock::TryLock(int milliseconds)
{
    const QByteArray path = QFile::encodeName(path_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (descriptor_ < 0) {
            // The folder is the user's own; a link in the lock's place is refused all the same.
            descriptor_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (descriptor_ < 0)
                return false;
        }
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
            // A holder before this one may have removed the file while this
            // one waited on it: the lock is the file that the name names now.
            struct stat held {};
            struct stat named {};
            if (::fstat(descriptor_, &held) == 0 && ::lstat(path.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return true;
            ::close(descriptor_);
            descriptor_ = -1;
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kRetry);
    }
}

void StartLock::Remove() { ::unlink(QFile::encodeName(path_).constData()); }

}  // namespace varkelo

#include "platform/instance/StartLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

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
    if (descriptor_ < 0) {
        // The folder is the user's own; a link in the lock's place is refused all the same.
        descriptor_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor_ < 0)
            return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kRetry);
    }
}

}  // namespace varkelo

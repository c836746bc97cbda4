#include "platform/instance/StartLock.h"

#include <QLockFile>

namespace varkelo {

StartLock::StartLock(const QString& path) : file_(std::make_unique<QLockFile>(path)) {}

StartLock::~StartLock() = default;

bool StartLock::TryLock(int milliseconds) { return file_->tryLock(milliseconds); }

// Qt's lock file goes when it is unlocked.
void StartLock::Remove() { file_->unlock(); }

}  // namespace varkelo

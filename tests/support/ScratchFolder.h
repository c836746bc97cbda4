#pragma once

#include <filesystem>
#include <string>

namespace varkelo::test {

// A new, empty folder of this process's own under the system's temporary
// folder, removed with everything in it at the end. Tests run side by side
// in processes of their own, so a name fixed in advance, or made from
// GoogleTest's seed (0 unless shuffling), would be shared between them.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& purpose = "varkelo-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace varkelo::test

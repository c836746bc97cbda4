#pragma once

#include <thread>

namespace varkelo {

// Reads the font configuration and the cache of installed fonts on a thread
// of its own while the main thread connects to the display, so that the
// first frame does not wait for it: Qt reads the same on its first use of a
// font, and finds it done. Where fonts are not configured this way, nothing.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    // Waits for the reading: call before the first font is asked for, so
    // that Qt never reads it a second time beside this one.
    ~FontConfigWarmUp();
    void Wait();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread reading_;
};

}  // namespace varkelo

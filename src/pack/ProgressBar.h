#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace varkelo::pack {

// A bar on one terminal line for an import that takes long enough to
// wonder about: drawn only once a source has been reading for half a
// second, redrawn when a whole per cent has passed, and wiped at the end.
class ProgressBar {
public:
    // `enabled` is whether `out` is a terminal; otherwise nothing is drawn.
    ProgressBar(std::ostream& out, bool enabled);

    void start(std::string label);
    void update(std::uint64_t done, std::uint64_t total);
    void finish();

private:
    std::ostream& out_;
    bool enabled_;
    bool drawn_ = false;
    int percent_ = -1;
    std::string label_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace varkelo::pack

#include "pack/ProgressBar.h"

namespace varkelo::pack {

ProgressBar::ProgressBar(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

void ProgressBar::start(std::string label)
{
    label_ = std::move(label);
    percent_ = -1;
    started_ = std::chrono::steady_clock::now();
}

void ProgressBar::update(std::uint64_t done, std::uint64_t total)
{
    if (!enabled_ || total == 0 || std::chrono::steady_clock::now() - started_ < std::chrono::milliseconds(500))
        return;
    const int percent = static_cast<int>(std::min<std::uint64_t>(done, total) * 100 / total);
    if (percent == percent_)
        return;
    percent_ = percent;
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    out_ << "\r\x1B[K" << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent << '%' << std::flush;
    drawn_ = true;
}

void ProgressBar::finish()
{
    if (drawn_)
        out_ << "\r\x1B[K" << std::flush;
    drawn_ = false;
}

}  // namespace varkelo::pack

#include "core/RtfColorTable.h"

#include <algorithm>
#include <cstdint>

namespace varkelo {

void RtfColorTable::readWord(RtfKeyword keyword, long long value)
{
    const auto component = static_cast<std::uint8_t>(std::clamp(value, 0LL, 255LL));
    switch (keyword) {
    case RtfKeyword::Red: pending_.red = component; break;
    case RtfKeyword::Green: pending_.green = component; break;
    case RtfKeyword::Blue: pending_.blue = component; break;
    default: return;
    }
    pendingSet_ = true;
}

void RtfColorTable::endEntry()
{
    colors_.push_back(pendingSet_ ? std::optional<Rgb>(pending_) : std::nullopt);
    pending_ = Rgb();
    pendingSet_ = false;
}

std::optional<Rgb> RtfColorTable::colorAt(int number) const
{
    if (number < 0 || static_cast<std::size_t>(number) >= colors_.size())
        return std::nullopt;
    return colors_[static_cast<std::size_t>(number)];
}

}  // namespace varkelo

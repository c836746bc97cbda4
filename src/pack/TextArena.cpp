#include "pack/TextArena.h"

namespace varkelo::pack {

char* TextArena::take(std::size_t bytes)
{
    if (bytes <= left_) {
        char* room = free_;
        free_ += bytes;
        left_ -= bytes;
        return room;
    }
    // A large text gets a block of its own, so that the rest of the current
    // block still serves the small ones after it.
    if (bytes > kBlockBytes / 8) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        return blocks_.back().get();
    }
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
    free_ = blocks_.back().get() + bytes;
    left_ = kBlockBytes - bytes;
    return blocks_.back().get();
}

bool TextArena::extend(const char* end, std::size_t bytes)
{
    if (end != free_ || bytes > left_)
        return false;
    free_ += bytes;
    left_ -= bytes;
    return true;
}

}  // namespace varkelo::pack

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace varkelo::pack {

// Texts laid one after another in large blocks that never move nor shrink:
// half a million strings of their own would each cost an object, a heap
// header and the allocator's rounding, a fifth again of the text.
class TextArena {
public:
    // Room for `bytes` bytes, not yet written, that lasts as long as the arena.
    char* take(std::size_t bytes);
    // Whether the room that ends at `end`, the last taken, could grow by
    // `bytes` where it lies; it has then grown.
    bool extend(const char* end, std::size_t bytes);

private:
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace varkelo::pack

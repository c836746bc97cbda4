#pragma once

#include <cstdlib>
#include <memory>

namespace varkelo {

// xcb hands its replies and errors over as malloc'ed blocks.
struct X11ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename T>
using X11Reply = std::unique_ptr<T, X11ReplyFree>;

}  // namespace varkelo

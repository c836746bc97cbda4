#include "lookup/Utf8Console.h"

namespace varkelo {

// POSIX terminals, pipes and files all take the bytes as they are.
struct Utf8Console::Streams {};

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

std::vector<std::string> Utf8Console::arguments(int argc, char** argv)
{
    return argc > 0 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace varkelo

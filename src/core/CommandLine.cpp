#include "CommandLine.h"

namespace varkelo {

bool isStartupSwitch(const std::vector<std::string>& arguments)
{
    return arguments.size() == 1 && arguments.front() == "/startup";
}

}  // namespace varkelo

#pragma once

#include <string>
#include <vector>

namespace varkelo {

// True when the arguments (the program's own path excluded) are exactly the
// one switch "/startup", compared character for character.
bool isStartupSwitch(const std::vector<std::string>& arguments);

}  // namespace varkelo

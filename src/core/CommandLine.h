#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varkelo {

// One argument as the program sees it: double quotes only group the
// characters between them and never belong to the argument, so a launcher
// that hands them over unremoved ("/startup") means the same as /startup.
std::string withoutGroupingQuotes(std::string_view argument);

// True when the arguments (the program's own path excluded) are exactly the
// one switch "/startup", compared character for character after the
// grouping quotes are removed.
bool isStartupSwitch(const std::vector<std::string>& arguments);

// The conventional questions a user may ask a program on the command line.
// Like "/startup" they hold only as the one argument, so every other
// command line starts the program as it always did.
enum class InformationRequest { None, Help, Version };
InformationRequest informationRequest(const std::vector<std::string>& arguments);

// The answer to print for `request` (not None).
std::string informationText(InformationRequest request);

}  // namespace varkelo

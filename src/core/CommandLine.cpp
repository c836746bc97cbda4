#include "core/CommandLine.h"

#include <algorithm>

namespace varkelo {

std::string withoutGroupingQuotes(std::string_view argument)
{
    std::string bare;
    bare.reserve(argument.size());
    std::copy_if(argument.begin(), argument.end(), std::back_inserter(bare), [](char c) { return c != '"'; });
    return bare;
}

bool isStartupSwitch(const std::vector<std::string>& arguments)
{
    return arguments.size() == 1 && withoutGroupingQuotes(arguments.front()) == "/startup";
}

}  // namespace varkelo

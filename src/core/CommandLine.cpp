#include "core/CommandLine.h"

#include <algorithm>

#include "core/Version.h"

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

InformationRequest informationRequest(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return InformationRequest::None;
    const std::string argument = withoutGroupingQuotes(arguments.front());
    if (argument == "--help")
        return InformationRequest::Help;
    if (argument == "--version")
        return InformationRequest::Version;
    return InformationRequest::None;
}

std::string informationText(InformationRequest request)
{
    if (request == InformationRequest::Version)
        return std::string("varkelo ") + kVersion + "\n";
    return "usage: varkelo [/startup]\n"
           "A dictionary between English and Pashto that stays in the notification area.\n"
           "\n"
           "  /startup    start with only the tray icon, as at log-in\n"
           "  --help      print this help and exit\n"
           "  --version   print the version and exit\n";
}

}  // namespace varkelo

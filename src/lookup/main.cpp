// varkelo-lookup [--pashto] [--] [WORD...]: the dictionary's lookup for
// terminals and scripts, without windows.

#include <iostream>
#include <string>
#include <vector>

#include "lookup/EmbeddedLookupLists.h"
#include "lookup/LookupCommand.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const varkelo::LookupLists lists = varkelo::embeddedLookupLists();
    varkelo::LookupCommand command(lists);
    return command.run(arguments, std::cin, std::cout, std::cerr);
}

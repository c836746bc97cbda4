// varkelo-lookup [OPTION]... [--] [WORD]...: the dictionary's lookup for
// terminals and scripts, without windows.

#include <iostream>

#include "lookup/EmbeddedLookupLists.h"
#include "lookup/LookupCommand.h"
#include "lookup/LookupOptions.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const varkelo::LookupOptions options = varkelo::parseLookupOptions(argc, argv);
    const varkelo::LookupLists lists = varkelo::embeddedLookupLists();
    varkelo::LookupCommand command(lists);
    return command.run(options, std::cin, std::cout, std::cerr);
}

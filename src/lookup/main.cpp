// varkelo-lookup [OPTION]... [--] [WORD]...: the dictionary's lookup for
// terminals and scripts, without windows.

#include <iostream>

#include "core/BuiltInDictionary.h"
#include "core/Environment.h"
#include "core/UserDictionary.h"
#include "lookup/LookupCommand.h"
#include "lookup/LookupOptions.h"
#include "lookup/Utf8Console.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const varkelo::Utf8Console console;
    const varkelo::LookupOptions options = varkelo::parseLookupOptions(varkelo::Utf8Console::arguments(argc, argv));
    varkelo::LookupCommand command([](const std::optional<std::filesystem::path>& named) {
        return varkelo::UserDictionary::of(named, varkelo::processEnvironment, varkelo::builtInDictionaryImage())
            .load();
    });
    return command.run(options, std::cin, std::cout, std::cerr);
}

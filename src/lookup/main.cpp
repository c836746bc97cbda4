// varkelo-lookup [OPTION]... [--] [WORD]...: the dictionary's lookup for
// terminals and scripts, without windows.

#include <iostream>

#include "core/BuiltInDictionary.h"
#include "lookup/LookupCommand.h"
#include "lookup/LookupOptions.h"
#include "lookup/Utf8Console.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const varkelo::Utf8Console console;
    const varkelo::LookupOptions options = varkelo::parseLookupOptions(varkelo::Utf8Console::arguments(argc, argv));
    varkelo::LookupCommand command([](const std::optional<std::filesystem::path>& named) {
        // The same record of checked files as the program's: one full check serves both.
        return varkelo::loadDictionary(
            varkelo::dictionaryCandidates(named, varkelo::processEnvironment), varkelo::builtInDictionaryImage(),
            varkelo::CheckedImageRecord(varkelo::checkedImageRecordFile(varkelo::processEnvironment)));
    });
    return command.run(options, std::cin, std::cout, std::cerr);
}

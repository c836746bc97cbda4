// varkelo-lookup [OPTION]... [--] [WORD]...: the dictionary's lookup for
// terminals and scripts, without windows.

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#define STDIN_FILENO 0
#else
#include <unistd.h>
#endif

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
    // A script's thousand words would cost a write a message, and another
    // to flush the output first. Only a terminal, where the two must show in
    // turn, is told each line as it comes.
    if (isatty(STDERR_FILENO) == 0) {
        std::cerr.unsetf(std::ios::unitbuf);
        std::cerr.tie(nullptr);
    }
    // Likewise a read of a word flushed the answers so far: needed only
    // when someone types the words and waits for each answer.
    if (isatty(STDIN_FILENO) == 0)
        std::cin.tie(nullptr);
    const varkelo::Utf8Console console;
    const varkelo::LookupOptions options = varkelo::parseLookupOptions(varkelo::Utf8Console::arguments(argc, argv));
    varkelo::LookupCommand command([](const std::optional<std::filesystem::path>& named) {
        return varkelo::UserDictionary::of(named, varkelo::processEnvironment, varkelo::builtInDictionaryImage())
            .load();
    });
    return command.run(options, std::cin, std::cout, std::cerr);
}

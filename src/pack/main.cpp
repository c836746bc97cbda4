// varkelo-pack LISTS_DIR -o FILE
//
// Checks the four word lists of LISTS_DIR (eword, pmean, pword, emean) and
// writes their dictionary image to FILE: the form in which the program and
// varkelo-lookup carry the dictionary, built in or as a user's own file. On
// any fault it names the file, the line and the reason, exits with status 1
// and leaves FILE untouched.

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/AtomicFile.h"
#include "core/DictionaryImageWriter.h"
#include "core/WordListFile.h"

namespace {

void printUsage(std::ostream& stream)
{
    stream << "usage: varkelo-pack LISTS_DIR -o FILE\n"
           << "Checks the word lists eword, pmean, pword and emean of LISTS_DIR and writes\n"
           << "their dictionary image to FILE (by convention dictionary.vkd).\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> folder;
    std::optional<std::string> output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            printUsage(std::cout);
            return 0;
        }
        if (argument == "-o" && i + 1 < argc && !output)
            output = argv[++i];
        else if (!argument.starts_with("-") && !folder)
            folder = std::string(argument);
        else
            folder.reset(), output.reset(), i = argc;
    }
    if (!folder || !output) {
        printUsage(std::cerr);
        return 2;
    }
    varkelo::WordListFault fault;
    const auto dictionary = varkelo::readDictionaryFolder(*folder, fault);
    if (!dictionary) {
        std::cerr << "varkelo-pack: " << fault.message() << "\n";
        return 1;
    }
    std::string image;
    try {
        image = varkelo::writeDictionaryImage(*dictionary);
    } catch (const std::length_error& error) {
        std::cerr << "varkelo-pack: " << *folder << ": " << error.what() << "\n";
        return 1;
    }
    std::string writeFault;
    if (!varkelo::writeFileAtomically(*output, image, writeFault)) {
        std::cerr << "varkelo-pack: " << writeFault << "\n";
        return 1;
    }
    std::cout << "varkelo-pack: " << dictionary->eword.size() << " English and " << dictionary->pword.size()
              << " Pashto headwords in " << *output << "\n";
    return 0;
}

// varkelo-synth [--times N] OUTPUT_DIR
//
// Writes made-up word lists of the full dictionary's size (eword, pmean,
// pword, emean) into OUTPUT_DIR, for building the program at that scale in
// benchmarks; with --times N, N such dictionaries one after the other. The
// lists are the same on every run, and a failure leaves no partial set.

#include <charconv>
#include <iostream>
#include <string_view>

#include "core/WordListFile.h"
#include "SyntheticDictionary.h"

int main(int argc, char** argv)
{
    int times = 1;
    bool usable = argc == 2;
    if (argc == 4 && std::string_view(argv[1]) == "--times") {
        const std::string_view count = argv[2];
        const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), times);
        usable = error == std::errc() && end == count.data() + count.size() && times >= 1;
    }
    if (!usable) {
        std::cerr << "usage: varkelo-synth [--times N] OUTPUT_DIR\n";
        return 2;
    }
    const varkelo::Dictionary dictionary = varkelo::makeScaledDictionary(times);
    varkelo::WordListFault fault;
    if (!varkelo::writeDictionaryFolder(dictionary, argv[argc - 1], fault)) {
        std::cerr << "varkelo-synth: " << fault.message() << "\n";
        return 1;
    }
    std::cout << "varkelo-synth: " << dictionary.characterCount() << " characters in " << argv[argc - 1] << "\n";
    return 0;
}

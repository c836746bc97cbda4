// varkelo-synth OUTPUT_DIR
//
// Writes made-up word lists of the full dictionary's size (eword, pmean,
// pword, emean) into OUTPUT_DIR, for building the program at that scale in
// benchmarks. The lists are the same on every run. All four files are
// written under temporary names first, so a failure leaves no partial set.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "SyntheticDictionary.h"
#include "core/Utf.h"

namespace {

std::string fileText(const varkelo::WordList& list)
{
    std::string text;
    for (const auto& entry : list) {
        text += varkelo::utf16ToUtf8(entry);
        text.push_back('\n');
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: varkelo-synth OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const varkelo::Dictionary dictionary = varkelo::makeFullScaleDictionary();
    const std::pair<const char*, const varkelo::WordList*> lists[] = {
        {"eword", &dictionary.eword}, {"pmean", &dictionary.pmean},
        {"pword", &dictionary.pword}, {"emean", &dictionary.emean}};

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, list] : lists) {
        const auto temporary = folder / (std::string(name) + ".tmp");
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << fileText(*list);
        if (!out.flush()) {
            std::cerr << "varkelo-synth: " << temporary.string() << ": cannot be written\n";
            return 1;
        }
    }
    for (const auto& [name, list] : lists) {
        std::filesystem::rename(folder / (std::string(name) + ".tmp"), folder / name, error);
        if (error) {
            std::cerr << "varkelo-synth: " << (folder / name).string() << ": " << error.message() << "\n";
            return 1;
        }
    }
    std::cout << "varkelo-synth: " << dictionary.characterCount() << " characters in " << folder.string() << "\n";
    return 0;
}

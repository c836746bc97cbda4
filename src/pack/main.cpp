// varkelo-pack LISTS_DIR (-o FILE | --install)
// varkelo-pack [--format NAME] --english-pashto SOURCE... --pashto-english SOURCE...
//              --both SOURCE... [--reverse] (-o FILE | --install)
//
// Writes a dictionary image: the form in which the program and
// varkelo-lookup carry the dictionary, built in or as a user's own file.
// From a folder of the four word lists, checked as they are; or from
// dictionaries in the formats they come in, merged, cleaned and ordered.
// On any fault it names the file, the place and the reason, exits with
// status 1 and writes nothing.

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DictionaryImageWriter.h"
#include "core/Environment.h"
#include "core/PathText.h"
#include "core/WordListFile.h"
#include "core/XdgFolders.h"
#include "pack/ImportReport.h"
#include "pack/InstallPath.h"
#include "pack/LargePages.h"
#include "pack/PackOptions.h"
#include "pack/ProgressBar.h"
#include "pack/SourceImport.h"

namespace {

void printUsage(std::ostream& stream)
{
    stream << "usage: varkelo-pack LISTS_DIR -o FILE\n"
           << "       varkelo-pack [--format NAME] --english-pashto SOURCE... --pashto-english SOURCE...\n"
           << "                    --both SOURCE... [--reverse] (-o FILE | --install)\n"
           << "Writes a dictionary image from the word lists eword, pmean, pword and emean of\n"
           << "LISTS_DIR, or from dictionaries: tab-separated text, StarDict, dictd and\n"
           << "Wiktionary extracts (JSON Lines), each told from its content unless\n"
           << "--format tsv|stardict|dictd|wiktionary|auto says otherwise for the sources after it.\n"
           << "  -o FILE      write the image to FILE (by convention dictionary.vkd)\n"
           << "  --install    write it where varkelo looks: $XDG_DATA_HOME/varkelo/dictionary.vkd\n"
           << "  --reverse    make an empty direction from the other one's meanings\n"
           << "See varkelo-pack(1).\n";
}

bool writeImage(const varkelo::ImageLists& image, const varkelo::ImageForms& forms, const std::filesystem::path& path,
                bool makeFolder)
{
    std::string fault;
    if (makeFolder) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            std::cerr << "varkelo-pack: " << varkelo::utf8OfPath(path.parent_path()) << ": " << error.message() << "\n";
            return false;
        }
    }
    if (!varkelo::writeDictionaryImageFile(image, path, fault, forms)) {
        std::cerr << "varkelo-pack: " << fault << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace varkelo::pack;
    preferLargePages();
    std::string fault;
    const auto options = parsePackOptions(std::vector<std::string>(argv + 1, argv + argc), fault);
    if (!options) {
        std::cerr << "varkelo-pack: " << fault << "\n";
        printUsage(std::cerr);
        return 2;
    }
    if (options->help) {
        printUsage(std::cout);
        return 0;
    }
    // Where the image goes is settled first: a long import should not end in "HOME is not set".
    std::optional<std::filesystem::path> installed;
    if (options->install) {
        installed = installPath(varkelo::XdgFolders::of(varkelo::processEnvironment), fault);
        if (!installed) {
            std::cerr << "varkelo-pack: --install: " << fault << "\n";
            return 1;
        }
    }

    // The image is written from where its lists stand: the folder's word
    // lists, or the two directions as they were built.
    varkelo::Dictionary dictionary;
    ImportReport report;
    EntryBuilder englishPashto(report);
    EntryBuilder pashtoEnglish(report);
    varkelo::ImageLists image;
    varkelo::ImageForms forms;
    std::string what;
    if (options->listsFolder) {
        varkelo::WordListFault listFault;
        auto lists = varkelo::readDictionaryFolder(*options->listsFolder, listFault);
        if (!lists) {
            std::cerr << "varkelo-pack: " << listFault.message() << "\n";
            return 1;
        }
        dictionary = std::move(*lists);
        image = varkelo::imageListsOf(dictionary);
        what = varkelo::utf8OfPath(*options->listsFolder);
    } else {
        ProgressBar progress(std::cerr, isatty(STDERR_FILENO) != 0);
        std::string reverseSummary;
        try {
            importSources(*options, report, progress, reverseSummary, englishPashto, pashtoEnglish);
        } catch (const std::exception& error) {
            std::cerr << "varkelo-pack: " << error.what() << "\n";
            return 1;
        }
        image = imageListsOf(englishPashto, pashtoEnglish);
        forms = imageFormsOf(englishPashto, pashtoEnglish);
        report.print(std::cout);
        if (!forms[0].empty() || !forms[1].empty())
            std::cout << "varkelo-pack: " << forms[0].size() << " English and " << forms[1].size()
                      << " Pashto inflected forms listed for the lookup of forms\n";
        if (!reverseSummary.empty())
            std::cout << "varkelo-pack: " << reverseSummary << "\n";
        what = "the sources";
    }

    // Written straight from the lists: an image assembled in memory first would double the peak.
    std::string written;
    try {
        if (options->output) {
            if (!writeImage(image, forms, *options->output, false))
                return 1;
            written = varkelo::utf8OfPath(*options->output);
        }
        if (installed) {
            if (!writeImage(image, forms, *installed, true))
                return 1;
            written += (written.empty() ? "" : " and ") + varkelo::utf8OfPath(*installed);
        }
    } catch (const std::length_error& error) {
        std::cerr << "varkelo-pack: " << what << ": " << error.what() << "\n";
        return 1;
    }
    std::cout << "varkelo-pack: " << image[0].size << " English and " << image[2].size << " Pashto headwords in "
              << written << "\n";
    return 0;
}

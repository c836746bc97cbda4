#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DictionaryLoader.h"
#include "core/FormFinder.h"
#include "core/NearestHeadwords.h"
#include "lookup/LookupOptions.h"

namespace varkelo {

// Finds the dictionary to use; `named` is the file given with --dictionary.
using DictionarySource = std::function<LoadedDictionary(const std::optional<std::filesystem::path>& named)>;

// The command-line lookup: each word, from the arguments or else one per
// line of standard input, selects the first headword that begins with it,
// case ignored, exactly as the search box does, and prints that headword
// and its meaning separated by a tab. A word that finds nothing so is
// taken as a lookup from another program takes it: in its dictionary form,
// else its longest beginning that finds one, said on standard error; one that
// finds nothing at all gets the nearest headwords there. Everything in and
// out is UTF-8.
class LookupCommand {
public:
    enum Status { Found = 0, NotFound = 1, BadInput = 2 };

    explicit LookupCommand(DictionarySource source);

    // Answers what the command line asks. Looking words up, the worst
    // outcome wins: bad input over a word without a match over success.
    int run(const LookupOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

private:
    // Looks up one UTF-8 word; `origin` says where it came from for messages.
    Status lookUp(const std::string& word, const std::string& origin, std::ostream& out, std::ostream& err);
    void suggest(std::u16string_view folded, const ImageWordList& headwords, std::ostream& err);

    DictionarySource source_;
    DictionaryImage dictionary_;
    bool pashto_ = false;
    bool exact_ = false;
    std::unique_ptr<FormFinder> finder_;         // made when a word first needs it
    std::unique_ptr<NearestHeadwords> nearest_;  // likewise
    bool englishFaultTold_ = false;
};

}  // namespace varkelo

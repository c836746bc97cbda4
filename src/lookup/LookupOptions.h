#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varkelo {

// What the command line asks of varkelo-lookup.
struct LookupOptions {
    enum class Request { LookUp, Help, Version, BadUsage };
    enum class Fault { None, UnknownLongOption, UnknownShortOption, AmbiguousOption, ValueNotAllowed, ValueMissing };

    Request request = Request::LookUp;
    bool pashto = false;                              // -p, --pashto: search the Pashto headwords
    bool exact = false;                               // -e, --exact: no dictionary forms, no shorter beginnings
    std::optional<std::filesystem::path> dictionary;  // -d, --dictionary=FILE: the dictionary image to use
    std::vector<std::string> words;                   // every operand, in order
    Fault fault = Fault::None;                        // with BadUsage: what is wrong
    std::string faultyOption;                         // and the option as given (a short one without its dash)
};

// Reads the UTF-8 arguments that follow the program's name the way GNU tools
// do: short options, clustered or not, with a value attached or following;
// long options with "=value" or a following value, and unique abbreviations
// of them; options and words in any order; "--" ending the options and "-"
// a word. The first --help or --version wins over what follows. Nothing is
// printed: a message echoes the option, which the caller must make safe for
// a terminal. Our own reader rather than getopt_long, which not every
// platform's C library has.
LookupOptions parseLookupOptions(const std::vector<std::string>& arguments);

}  // namespace varkelo

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varkelo {

// What the command line asks of varkelo-lookup.
struct LookupOptions {
    enum class Request { LookUp, Help, Version, BadUsage };
    enum class Fault { None, UnknownLongOption, UnknownShortOption, AmbiguousOption, ValueNotAllowed, ValueMissing };

    Request request = Request::LookUp;
    bool pashto = false;             // -p, --pashto: search the Pashto headwords
    std::optional<std::string> dictionary;  // -d, --dictionary=FILE: the dictionary image to use
    std::vector<std::string> words;  // every operand, in order
    Fault fault = Fault::None;       // with BadUsage: what is wrong
    std::string faultyOption;        // and the option as given (a short one without its dash)
};

// Reads the command line the way GNU tools do (getopt_long): short and long
// options, unique abbreviations of the long ones, options and words in any
// order, "--" ending the options. The first --help or --version wins over
// what follows. Nothing is printed: a message echoes the option, which the
// caller must make safe for a terminal.
LookupOptions parseLookupOptions(int argc, char** argv);

}  // namespace varkelo

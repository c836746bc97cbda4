#include "lookup/LookupOptions.h"

#include <getopt.h>

#include <cstring>
#include <string_view>

namespace varkelo {
namespace {

// The leading colon makes a missing value its own answer (':').
constexpr char kShortOptions[] = ":pd:hV";
const option kLongOptions[] = {
    {"pashto", no_argument, nullptr, 'p'},
    {"dictionary", required_argument, nullptr, 'd'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// True when the name in "--name[=value]" begins more than one long option.
bool isAmbiguous(std::string_view element)
{
    const std::string_view name = element.substr(2, element.find('=') - 2);
    int matches = 0;
    for (const option* candidate = kLongOptions; candidate->name; ++candidate)
        matches += std::string_view(candidate->name).starts_with(name);
    return matches > 1;
}

const char* longNameOf(int shortOption)
{
    for (const option* candidate = kLongOptions; candidate->name; ++candidate)
        if (candidate->val == shortOption)
            return candidate->name;
    return "";
}

}  // namespace

LookupOptions parseLookupOptions(int argc, char** argv)
{
    LookupOptions options;
    opterr = 0;
    // Zero rather than one: glibc then starts afresh, should it be called again.
    optind = 0;
    for (;;) {
        const int code = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
        if (code == -1)
            break;
        switch (code) {
        case 'p':
            options.pashto = true;
            break;
        case 'd':
            // An empty name would search the current folder's nothing; it is a missing value.
            if (*optarg == '\0') {
                options.request = LookupOptions::Request::BadUsage;
                options.fault = LookupOptions::Fault::ValueMissing;
                options.faultyOption = "--dictionary";
                return options;
            }
            options.dictionary = optarg;
            break;
        case ':':
            options.request = LookupOptions::Request::BadUsage;
            options.fault = LookupOptions::Fault::ValueMissing;
            options.faultyOption = std::string("--") + longNameOf(optopt);
            return options;
        case 'h':
            options.request = LookupOptions::Request::Help;
            return options;
        case 'V':
            options.request = LookupOptions::Request::Version;
            return options;
        default:
            options.request = LookupOptions::Request::BadUsage;
            // getopt has moved past a long option that failed, so it is the
            // element before optind; a short one is known only by optopt.
            if (optopt == 0) {
                options.faultyOption = argv[optind - 1];
                options.fault = isAmbiguous(options.faultyOption) ? LookupOptions::Fault::AmbiguousOption
                                                                  : LookupOptions::Fault::UnknownLongOption;
            } else if (std::strchr(kShortOptions, optopt)) {
                options.faultyOption = std::string("--") + longNameOf(optopt);
                options.fault = LookupOptions::Fault::ValueNotAllowed;
            } else {
                options.faultyOption = std::string(1, static_cast<char>(optopt));
                options.fault = LookupOptions::Fault::UnknownShortOption;
            }
            return options;
        }
    }
    options.words.assign(argv + optind, argv + argc);
    return options;
}

}  // namespace varkelo

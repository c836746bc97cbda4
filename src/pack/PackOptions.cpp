#include "pack/PackOptions.h"

#include "core/PathText.h"

namespace varkelo::pack {

std::optional<PackOptions> parsePackOptions(const std::vector<std::string>& arguments, std::string& fault)
{
    PackOptions options;
    std::optional<SourceRoute> route;
    std::optional<SourceFormat> format;
    bool formatUsed = true;
    bool routeUsed = true;
    bool optionsEnded = false;
    const auto fail = [&](std::string why) {
        fault = std::move(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.starts_with('-');
        if (!isOption) {
            if (route) {
                options.sources.push_back({pathFromUtf8(argument), *route, format});
                formatUsed = routeUsed = true;
            } else if (!options.listsFolder) {
                options.listsFolder = pathFromUtf8(argument);
            } else {
                return fail(
                    "one folder of word lists at most; sources follow --english-pashto, --pashto-english or --both");
            }
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
            return options;
        } else if (argument == "-o" || argument == "--output") {
            if (i + 1 == arguments.size() || options.output)
                return fail(argument + " takes one FILE, once");
            options.output = pathFromUtf8(arguments[++i]);
        } else if (argument == "--install") {
            options.install = true;
        } else if (argument == "--reverse") {
            options.reverse = true;
        } else if (argument == "--format") {
            if (i + 1 == arguments.size())
                return fail("--format takes a NAME: tsv, stardict, dictd, wiktionary or auto");
            const std::string& name = arguments[++i];
            if (name == "auto") {
                format.reset();
            } else if (auto named = formatNamed(name)) {
                format = named;
            } else {
                return fail("unknown format \"" + name + "\": tsv, stardict, dictd, wiktionary or auto");
            }
            formatUsed = false;
        } else if (argument == "--english-pashto" || argument == "--pashto-english" || argument == "--both") {
            if (!routeUsed)
                return fail("a direction option without a SOURCE after it");
            route = argument == "--english-pashto"   ? SourceRoute::EnglishPashto
                    : argument == "--pashto-english" ? SourceRoute::PashtoEnglish
                                                     : SourceRoute::Both;
            routeUsed = false;
        } else {
            return fail("unknown option " + argument);
        }
    }
    if (!routeUsed)
        return fail("a direction option without a SOURCE after it");
    if (!formatUsed)
        return fail("--format without a SOURCE after it");
    if (options.listsFolder && !options.sources.empty())
        return fail("a folder of word lists or sources, not both");
    if (options.listsFolder && (options.reverse || route || format))
        return fail("--format and --reverse are for sources, not a folder of word lists");
    if (!options.listsFolder && options.sources.empty())
        return fail("no folder of word lists and no SOURCE");
    if (!options.output && !options.install)
        return fail("say where the image goes: -o FILE, --install or both");
    return options;
}

}  // namespace varkelo::pack

#include "pack/SourceImport.h"

#include "core/PathText.h"
#include "pack/EntryBuilder.h"
#include "pack/SourceRouter.h"

namespace varkelo::pack {

std::string formatName(SourceFormat format)
{
    switch (format) {
    case SourceFormat::TabSeparated: return "tab-separated";
    case SourceFormat::StarDict: return "StarDict";
    case SourceFormat::Dictd: return "dictd";
    case SourceFormat::Wiktionary: return "Wiktionary extract";
    }
    return "unknown";
}

Dictionary importSources(const PackOptions& options, ImportReport& report, ProgressBar& progress,
                         std::string& reverseSummary)
{
    EntryBuilder englishPashto(report);
    EntryBuilder pashtoEnglish(report);
    for (const SourceRequest& request : options.sources) {
        const SourceFormat format = request.format ? *request.format : detectFormat(request.path);
        const std::string name = utf8OfPath(request.path);
        const std::uint32_t source = report.addSource(name, formatName(format));
        SourceRouter router(request.route, source, englishPashto, pashtoEnglish, report, progress);
        progress.start(name);
        try {
            readSource(request.path, format, router);
        } catch (...) {
            progress.finish();
            throw;
        }
        progress.finish();
    }
    if (options.reverse) {
        const bool toPashto = pashtoEnglish.empty() && !englishPashto.empty();
        const bool toEnglish = englishPashto.empty() && !pashtoEnglish.empty();
        if (toPashto || toEnglish) {
            const char* from = toPashto ? "English-Pashto" : "Pashto-English";
            const std::uint32_t source = report.addSource("--reverse", std::string("from the ") + from + " meanings");
            (toPashto ? pashtoEnglish : englishPashto).addReverseOf(toPashto ? englishPashto : pashtoEnglish, source);
            reverseSummary = "--reverse made " + std::to_string(report.keptCount(source)) +
                             (toPashto ? " Pashto" : " English") + " headwords from the " + from + " meanings";
        } else {
            reverseSummary = "--reverse made nothing: neither direction is empty";
        }
    }
    Dictionary dictionary;
    std::tie(dictionary.eword, dictionary.pmean) = englishPashto.finish("en");
    std::tie(dictionary.pword, dictionary.emean) = pashtoEnglish.finish("ps");
    return dictionary;
}

}  // namespace varkelo::pack

#include "pack/SourceImport.h"

#include <memory>

#include "core/PathText.h"
#include "pack/EntryText.h"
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

void importSources(const PackOptions& options, ImportReport& report, ProgressBar& progress, std::string& reverseSummary,
                   EntryBuilder& englishPashto, EntryBuilder& pashtoEnglish)
{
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
    englishPashto.finish("en");
    pashtoEnglish.finish("ps");
}

ImageLists imageListsOf(const EntryBuilder& englishPashto, const EntryBuilder& pashtoEnglish)
{
    // Each list made into UTF-16 an entry at a time, in a buffer of its own.
    const auto list = [](std::size_t size, std::function<std::size_t(std::size_t)> units,
                         std::function<std::string_view(std::size_t)> text) {
        return ImageList{size, std::move(units),
                         [text = std::move(text), utf16 = std::make_shared<std::u16string>()](std::size_t i) {
                             utf16->clear();
                             appendUtf16(text(i), *utf16);
                             return std::u16string_view(*utf16);
                         }};
    };
    ImageLists lists;
    std::size_t l = 0;
    for (const EntryBuilder* builder : {&englishPashto, &pashtoEnglish}) {
        lists[l++] = list(
            builder->size(), [builder](std::size_t i) { return utf16Length(builder->headword(i)); },
            [builder](std::size_t i) { return builder->headword(i); });
        lists[l++] = list(
            builder->size(), [builder](std::size_t i) { return builder->meaningUnits(i); },
            [builder](std::size_t i) { return builder->meaning(i); });
    }
    return lists;
}

ImageForms imageFormsOf(const EntryBuilder& englishPashto, const EntryBuilder& pashtoEnglish)
{
    return {englishPashto.forms(), pashtoEnglish.forms()};
}

}  // namespace varkelo::pack

#include "pack/TabSeparatedReader.h"

#include "pack/ByteSource.h"
#include "pack/LineReader.h"
#include "pack/SenseText.h"

namespace varkelo::pack {

void readTabSeparated(const std::filesystem::path& path, EntrySink& sink)
{
    FileByteSource file(path);
    LineReader lines(file, fileName(path));
    while (const auto line = lines.next()) {
        if (line->empty() || line->starts_with('#'))
            continue;
        if (const auto fault = utf8Fault(*line))
            throw SourceError(lines.place() + ": " + *fault);
        const auto tab = line->find('\t');
        if (tab == std::string_view::npos)
            throw SourceError(lines.place() + ": no TAB between headword and meaning");
        auto headword = collapseWhitespace(line->substr(0, tab));
        auto meaning = collapseWhitespace(line->substr(tab + 1));
        if (headword.empty() || meaning.empty())
            sink.skipped(lines.place(), "empty headword or meaning");
        else
            sink.entry({std::move(headword), {std::move(meaning)}, Language::Unknown, lines.place()});
    }
}

}  // namespace varkelo::pack

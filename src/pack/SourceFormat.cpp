#include "pack/SourceFormat.h"

#include <fstream>

#include "pack/ByteSource.h"
#include "pack/DictdReader.h"
#include "pack/LineReader.h"
#include "pack/StarDictInfo.h"
#include "pack/StarDictReader.h"
#include "pack/TabSeparatedReader.h"
#include "pack/WiktionaryReader.h"

namespace varkelo::pack {
namespace {

// Tab-separated when the first line that is neither blank nor a comment
// holds a TAB: a later line without one is then the reader's to name, with
// its line number, rather than a file of unknown format.
bool looksTabSeparated(const std::filesystem::path& path)
{
    try {
        FileByteSource file(path);
        LineReader lines(file, fileName(path), 64 * 1024);
        while (const auto line = lines.next()) {
            if (line->empty() || line->starts_with('#'))
                continue;
            return line->find('\t') != std::string_view::npos;
        }
        return false;
    } catch (const SourceError&) {
        return false;
    }
}

}  // namespace

std::optional<SourceFormat> formatNamed(std::string_view name)
{
    if (name == "tsv")
        return SourceFormat::TabSeparated;
    if (name == "stardict")
        return SourceFormat::StarDict;
    if (name == "dictd")
        return SourceFormat::Dictd;
    if (name == "wiktionary")
        return SourceFormat::Wiktionary;
    return std::nullopt;
}

SourceFormat detectFormat(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw SourceError(fileName(path) + ": not a file that can be read");
    if (std::ifstream(path, std::ios::binary).fail())
        throw SourceError(fileName(path) + ": cannot be read");
    if (const auto ifo = starDictInfoPath(path); !ifo.empty() && isStarDictInfo(ifo))
        return SourceFormat::StarDict;
    if (const auto index = dictdIndexPath(path); !index.empty() && looksLikeDictdIndex(index))
        return SourceFormat::Dictd;
    if (looksLikeWiktionary(path))
        return SourceFormat::Wiktionary;
    if (!isGzipFile(path) && looksTabSeparated(path))
        return SourceFormat::TabSeparated;
    throw SourceError(fileName(path) + ": cannot tell the format; use --format");
}

void readSource(const std::filesystem::path& path, SourceFormat format, EntrySink& sink)
{
    switch (format) {
    case SourceFormat::TabSeparated: return readTabSeparated(path, sink);
    case SourceFormat::StarDict: return readStarDict(path, sink);
    case SourceFormat::Dictd: return readDictd(path, sink);
    case SourceFormat::Wiktionary: return readWiktionary(path, sink);
    }
}

}  // namespace varkelo::pack

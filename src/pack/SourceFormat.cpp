// Tab-separated sources only, until the readers of the other formats join.
#include "pack/SourceFormat.h"

#include <fstream>

#include "core/PathText.h"
#include "pack/TabSeparatedReader.h"

namespace varkelo::pack {

std::optional<SourceFormat> formatNamed(std::string_view name)
{
    if (name == "tsv")
        return SourceFormat::TabSeparated;
    return std::nullopt;
}

SourceFormat detectFormat(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SourceError(utf8OfPath(path) + ": cannot be read");
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (head.find('\t') == std::string::npos)
        throw SourceError(utf8OfPath(path) + ": not a source varkelo-pack can read");
    return SourceFormat::TabSeparated;
}

void readSource(const std::filesystem::path& path, SourceFormat format, EntrySink& sink)
{
    if (format != SourceFormat::TabSeparated)
        throw SourceError(utf8OfPath(path) + ": this format cannot be read yet");
    readTabSeparated(path, sink);
}

}  // namespace varkelo::pack

#include "pack/StarDictInfo.h"

#include <charconv>
#include <fstream>

#include "pack/ByteSource.h"
#include "pack/LineReader.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack {
namespace {

constexpr std::string_view kSignature = "StarDict's dict ifo file";
constexpr std::size_t kLineCap = 64 * 1024;

std::uint64_t number(std::string_view value, const std::string& place, std::string_view key)
{
    std::uint64_t result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        throw SourceError(place + ": " + std::string(key) + " is not a number: \"" + std::string(value) + "\"");
    return result;
}

}  // namespace

bool isStarDictInfo(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::string first(kSignature.size() + 3, '\0');
    stream.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<std::size_t>(stream.gcount()));
    if (first.starts_with("\xEF\xBB\xBF"))
        first.erase(0, 3);
    return first.starts_with(kSignature);
}

StarDictInfo readStarDictInfo(const std::filesystem::path& path)
{
    FileByteSource file(path);
    LineReader lines(file, fileName(path), kLineCap);
    auto first = lines.next();
    if (first && first->starts_with("\xEF\xBB\xBF"))
        first->remove_prefix(3);
    if (!first || *first != kSignature)
        throw SourceError(fileName(path) + ":1: not a StarDict .ifo (the first line is not \"" +
                          std::string(kSignature) + "\")");
    StarDictInfo info;
    bool hasWordCount = false, hasIdxSize = false;
    while (const auto line = lines.next()) {
        const auto equals = line->find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto key = line->substr(0, equals);
        const auto value = line->substr(equals + 1);
        if (key == "wordcount") {
            info.wordCount = number(value, lines.place(), key);
            hasWordCount = true;
        } else if (key == "synwordcount") {
            info.synonymCount = number(value, lines.place(), key);
        } else if (key == "idxfilesize") {
            info.idxFileSize = number(value, lines.place(), key);
            hasIdxSize = true;
        } else if (key == "idxoffsetbits") {
            if (value != "32" && value != "64")
                throw SourceError(lines.place() + ": idxoffsetbits must be 32 or 64, not " + std::string(value));
            info.offsetBits = value == "64" ? 64 : 32;
        } else if (key == "sametypesequence") {
            info.sameTypeSequence = std::string(value);
        }
    }
    if (!hasWordCount || !hasIdxSize)
        throw SourceError(fileName(path) + ": no " + (hasWordCount ? "idxfilesize" : "wordcount") + " line");
    return info;
}

}  // namespace varkelo::pack

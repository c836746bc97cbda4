#include "pack/StarDictReader.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "pack/ByteSource.h"
#include "pack/DictFile.h"
#include "pack/SenseText.h"
#include "pack/StarDictFields.h"
#include "pack/StarDictInfo.h"

namespace varkelo::pack {
namespace {

namespace fs = std::filesystem;

struct IndexEntry {
    std::string_view headword;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

struct Synonym {
    std::uint32_t target = 0;
    std::uint32_t number = 0;
    std::string_view word;
};

std::uint64_t bigEndian(std::string_view bytes, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The first of `base` + each suffix that exists, else nothing.
fs::path companion(const fs::path& base, std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes) {
        fs::path candidate = base;
        candidate += suffix;
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

std::string entryPlace(const fs::path& file, std::size_t index)
{
    return fileName(file) + ": entry " + std::to_string(index + 1);
}

// Reads the records of an .idx or .syn: a NUL-ended word, then `width` bytes.
template <typename Record>
void forEachRecord(std::string_view content, std::size_t width, const fs::path& file, Record record)
{
    for (std::size_t at = 0, index = 0; at < content.size(); ++index) {
        const auto end = content.find('\0', at);
        if (end == std::string_view::npos || content.size() - end - 1 < width)
            throw SourceError(entryPlace(file, index) + ": cut short (the file ends inside it)");
        const auto word = content.substr(at, end - at);
        if (const auto fault = utf8Fault(word))
            throw SourceError(entryPlace(file, index) + ": the word has " + *fault);
        record(index, word, content.substr(end + 1, width));
        at = end + 1 + width;
    }
}

class StarDictImport {
public:
    StarDictImport(const fs::path& ifo, EntrySink& sink) : sink_(sink), info_(readStarDictInfo(ifo))
    {
        fs::path base = ifo;
        base.replace_extension();
        idxPath_ = companion(base, {".idx", ".idx.gz"});
        dictPath_ = companion(base, {".dict", ".dict.dz"});
        synPath_ = companion(base, {".syn"});
        if (idxPath_.empty() || dictPath_.empty())
            throw SourceError(fileName(ifo) + ": no " + (idxPath_.empty() ? ".idx or .idx.gz" : ".dict or .dict.dz") +
                              " beside it");
        ifoName_ = fileName(ifo);
    }

    void run()
    {
        readIndex();
        readSynonyms();
        DictFile dict(dictPath_);
        for (std::size_t i = 0; i < index_.size(); ++i)
            if (index_[i].offset > dict.size() || index_[i].size > dict.size() - index_[i].offset)
                throw SourceError(entryPlace(idxPath_, i) + ": its data (offset " + std::to_string(index_[i].offset) +
                                  ", " + std::to_string(index_[i].size) + " bytes) lies beyond the end of " +
                                  dict.name() + " (" + std::to_string(dict.size()) + " bytes)");
        std::vector<std::uint32_t> order(index_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [this](auto a, auto b) { return index_[a].offset < index_[b].offset; });
        std::size_t done = 0;
        for (const auto i : order) {
            emit(i, dict.read(index_[i].offset, index_[i].size));
            if (++done % 4096 == 0)
                sink_.progress(done, order.size());
        }
        sink_.progress(done, order.size());
        for (const auto& [type, count] : leftOut_)
            sink_.skipped(dict.name(), "fields of type '" + std::string(1, type) + "' (" + starDictTypeName(type) +
                                           ") left out of " + std::to_string(count) + " entries");
    }

private:
    void readIndex()
    {
        idx_ = readWholeSource(idxPath_);
        if (idx_.size() != info_.idxFileSize)
            throw SourceError(fileName(idxPath_) + ": " + std::to_string(idx_.size()) + " bytes, but " + ifoName_ +
                              " gives idxfilesize=" + std::to_string(info_.idxFileSize) +
                              (idx_.size() < info_.idxFileSize ? " (the file is cut short)" : ""));
        const std::size_t width = info_.offsetBits / 8;
        forEachRecord(idx_, width + 4, idxPath_, [&](std::size_t, std::string_view word, std::string_view numbers) {
            index_.push_back({word, bigEndian(numbers, width), bigEndian(numbers.substr(width), 4)});
        });
        if (index_.size() != info_.wordCount)
            throw SourceError(fileName(idxPath_) + ": " + std::to_string(index_.size()) + " entries, but " + ifoName_ +
                              " gives wordcount=" + std::to_string(info_.wordCount));
    }

    void readSynonyms()
    {
        if (synPath_.empty())
            return;
        syn_ = readWholeSource(synPath_);
        forEachRecord(syn_, 4, synPath_, [&](std::size_t number, std::string_view word, std::string_view target) {
            const auto index = bigEndian(target, 4);
            if (index >= index_.size())
                throw SourceError(entryPlace(synPath_, number) + ": points to entry " + std::to_string(index + 1) +
                                  " of " + std::to_string(index_.size()));
            synonyms_.push_back({static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(number), word});
        });
        if (info_.synonymCount && *info_.synonymCount != synonyms_.size())
            throw SourceError(fileName(synPath_) + ": " + std::to_string(synonyms_.size()) + " entries, but " +
                              ifoName_ + " gives synwordcount=" + std::to_string(*info_.synonymCount));
        std::stable_sort(synonyms_.begin(), synonyms_.end(), [](auto& a, auto& b) { return a.target < b.target; });
    }

    void emit(std::uint32_t i, std::string_view data)
    {
        const std::string place = entryPlace(idxPath_, i);
        auto meaning = readStarDictFields(data, info_.sameTypeSequence);
        if (!meaning.fault.empty())
            throw SourceError(place + ": " + meaning.fault);
        for (const char type : meaning.leftOut)
            if (!meaning.senses.empty())
                ++leftOut_.try_emplace(type, 0).first->second;
        const auto synonyms = std::equal_range(synonyms_.begin(), synonyms_.end(), Synonym{i, 0, {}},
                                               [](auto& a, auto& b) { return a.target < b.target; });
        const std::string why = !meaning.badText.empty() ? meaning.badText
                                : meaning.senses.empty() ? noTextReason(meaning.leftOut)
                                                         : "";
        give(collapseWhitespace(index_[i].headword), meaning.senses, place, why);
        for (auto synonym = synonyms.first; synonym != synonyms.second; ++synonym)
            give(collapseWhitespace(synonym->word), meaning.senses, entryPlace(synPath_, synonym->number),
                 why.empty() ? why : "the entry it points to is skipped: " + why);
    }

    void give(std::string headword, const std::vector<std::string>& senses, const std::string& place,
              const std::string& why)
    {
        if (!why.empty())
            sink_.skipped(place, why);
        else if (headword.empty())
            sink_.skipped(place, "the headword is empty");
        else
            sink_.entry({std::move(headword), senses, Language::Unknown, place});
    }

    static std::string noTextReason(const std::string& leftOut)
    {
        if (leftOut.empty())
            return "no meaning";
        std::string reason = "no text, only";
        for (const char type : leftOut)
            reason += " " + starDictTypeName(type) + " ('" + std::string(1, type) + "')";
        return reason;
    }

    EntrySink& sink_;
    StarDictInfo info_;
    std::string ifoName_;
    fs::path idxPath_, dictPath_, synPath_;
    std::string idx_, syn_;
    std::vector<IndexEntry> index_;
    std::vector<Synonym> synonyms_;
    std::map<char, std::size_t> leftOut_;
};

}  // namespace

std::filesystem::path starDictInfoPath(const std::filesystem::path& path)
{
    const auto name = path.filename().string();
    for (const char* suffix : {".ifo", ".idx", ".idx.gz", ".dict", ".dict.dz"})
        if (name.ends_with(suffix)) {
            const auto base = path.parent_path() / name.substr(0, name.size() - std::string_view(suffix).size());
            return companion(base, {".ifo"});
        }
    return {};
}

void readStarDict(const std::filesystem::path& path, EntrySink& sink)
{
    const auto ifo = starDictInfoPath(path);
    if (ifo.empty())
        throw SourceError(fileName(path) + ": no StarDict .ifo beside it");
    StarDictImport(ifo, sink).run();
}

}  // namespace varkelo::pack

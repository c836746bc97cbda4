#include "SourceFixture.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace varkelo::pack::test {
namespace fs = std::filesystem;

namespace {

std::string deflateWith(const std::string& bytes, int windowBits)
{
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string littleEndian(std::uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    return out;
}

}  // namespace

fs::path TempFolder::write(const std::string& name, const std::string& bytes) const
{
    const auto file = path(name);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string TempFolder::inside(std::string text) const
{
    const auto folder = path("").string();
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
        text.replace(at, 1, folder);
    return text;
}

std::string gzip(const std::string& bytes) { return deflateWith(bytes, 16 + MAX_WBITS); }

std::string dictzip(const std::string& bytes, unsigned chunkLength)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < bytes.size() || chunks.empty(); at += chunkLength) {
        const auto piece = bytes.substr(std::min(at, bytes.size()), chunkLength);
        std::string out(deflateBound(&stream, piece.size()) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        // Each chunk ends on a full flush, so it inflates on its own.
        deflate(&stream, at + chunkLength >= bytes.size() ? Z_FINISH : Z_FULL_FLUSH);
        out.resize(out.size() - stream.avail_out);
        chunks.push_back(out);
    }
    deflateEnd(&stream);
    std::string table = littleEndian(1, 2) + littleEndian(chunkLength, 2) + littleEndian(chunks.size(), 2);
    for (const auto& chunk : chunks)
        table += littleEndian(chunk.size(), 2);
    const std::string extra = "RA" + littleEndian(table.size(), 2) + table;
    std::string file =
        std::string("\x1F\x8B\x08\x04", 4) + littleEndian(0, 4) + "\x02\x03" + littleEndian(extra.size(), 2) + extra;
    for (const auto& chunk : chunks)
        file += chunk;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return file + littleEndian(crc, 4) + littleEndian(bytes.size(), 4);
}

std::string bigEndian(std::uint64_t value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    return out;
}

std::string dictdNumberText(std::uint64_t value)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % 64]);
        value /= 64;
    } while (value > 0);
    return out;
}

std::string StarDictFixture::index() const
{
    std::string idx;
    std::uint64_t offset = 0;
    for (const auto& entry : entries) {
        idx += entry.word + '\0' + bigEndian(offset, offsets64 ? 8 : 4) + bigEndian(entry.data.size(), 4);
        offset += entry.data.size();
    }
    return idx;
}

fs::path StarDictFixture::write(const TempFolder& folder, const std::string& base) const
{
    std::string dict;
    for (const auto& entry : entries)
        dict += entry.data;
    const auto idx = index();
    std::string ifo = "StarDict's dict ifo file\nversion=" + std::string(offsets64 ? "3.0.0" : "2.4.2") +
                      "\nbookname=Fixture\nwordcount=" + std::to_string(entries.size()) +
                      "\nidxfilesize=" + std::to_string(idx.size()) + "\n";
    if (!sameTypeSequence.empty())
        ifo += "sametypesequence=" + sameTypeSequence + "\n";
    if (offsets64)
        ifo += "idxoffsetbits=64\n";
    if (!synonyms.empty()) {
        std::string syn;
        for (const auto& [word, target] : synonyms)
            syn += word + '\0' + bigEndian(target, 4);
        folder.write(base + ".syn", syn);
        ifo += "synwordcount=" + std::to_string(synonyms.size()) + "\n";
    }
    folder.write(base + (gzipIndex ? ".idx.gz" : ".idx"), gzipIndex ? gzip(idx) : idx);
    folder.write(base + (dictzipData ? ".dict.dz" : ".dict"), dictzipData ? dictzip(dict, 64) : dict);
    return folder.write(base + ".ifo", ifo + extraInfo);
}

fs::path DictdFixture::write(const TempFolder& folder, const std::string& base) const
{
    std::string dict, index;
    for (const auto& [headword, definition] : entries) {
        index += headword + "\t" + dictdNumberText(dict.size()) + "\t" + dictdNumberText(definition.size()) + "\n";
        dict += definition;
    }
    folder.write(base + (dictzipData ? ".dict.dz" : ".dict"), dictzipData ? dictzip(dict, 50) : dict);
    return folder.write(base + ".index", index);
}

const SourceEntry* RecordingSink::find(const std::string& headword) const
{
    for (const auto& entry : entries)
        if (entry.headword == headword)
            return &entry;
    return nullptr;
}

std::string collapsedByteAtATime(const std::string& text)
{
    std::string out;
    bool pending = false;
    for (const char c : text) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            pending = !out.empty();
            continue;
        }
        if (pending)
            out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

}  // namespace varkelo::pack::test

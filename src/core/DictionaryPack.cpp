#include "core/DictionaryPack.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace varkelo {
namespace {

constexpr std::array<char, 4> kMagic = {'V', 'K', 'D', '1'};

void putU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::array<WordList*, 4> listsOf(Dictionary& d) { return {&d.eword, &d.pmean, &d.pword, &d.emean}; }
std::array<const WordList*, 4> listsOf(const Dictionary& d) { return {&d.eword, &d.pmean, &d.pword, &d.emean}; }

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool u32(std::uint32_t& value)
    {
        if (bytes_.size() - pos_ < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return true;
    }

    bool units(std::u16string& out, std::uint32_t count)
    {
        if ((bytes_.size() - pos_) / 2 < count)
            return false;
        out.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto lo = static_cast<unsigned char>(bytes_[pos_ + 2 * i]);
            const auto hi = static_cast<unsigned char>(bytes_[pos_ + 2 * i + 1]);
            out[i] = static_cast<char16_t>(lo | (hi << 8));
        }
        pos_ += 2 * std::size_t{count};
        return true;
    }

    bool magic()
    {
        if (bytes_.size() < kMagic.size() || std::memcmp(bytes_.data(), kMagic.data(), kMagic.size()) != 0)
            return false;
        pos_ = kMagic.size();
        return true;
    }

    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool fail(std::string* reason, const char* text)
{
    if (reason)
        *reason = text;
    return false;
}

bool inflateAll(std::string_view packed, std::string& raw, std::string* reason)
{
    if (packed.size() < 4)
        return fail(reason, "pack too short");
    std::uint32_t rawSize = 0;
    for (int i = 0; i < 4; ++i)
        rawSize |= static_cast<std::uint32_t>(static_cast<unsigned char>(packed[i])) << (8 * i);
    raw.resize(rawSize);
    uLongf produced = rawSize;
    const int status = uncompress(reinterpret_cast<Bytef*>(raw.data()), &produced,
                                  reinterpret_cast<const Bytef*>(packed.data() + 4), packed.size() - 4);
    if (status != Z_OK || produced != rawSize)
        return fail(reason, "compressed stream is damaged");
    return true;
}

}  // namespace

std::string packDictionary(const Dictionary& dictionary)
{
    std::string raw(kMagic.begin(), kMagic.end());
    for (const WordList* list : listsOf(dictionary))
        putU32(raw, static_cast<std::uint32_t>(list->size()));
    for (const WordList* list : listsOf(dictionary)) {
        for (const auto& entry : *list) {
            putU32(raw, static_cast<std::uint32_t>(entry.size()));
            for (char16_t unit : entry) {
                raw.push_back(static_cast<char>(unit & 0xFF));
                raw.push_back(static_cast<char>(unit >> 8));
            }
        }
    }
    uLongf packedSize = compressBound(raw.size());
    std::string packed(4 + packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data() + 4), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), raw.size(), Z_BEST_COMPRESSION);
    packed.resize(4 + packedSize);
    const auto rawSize = static_cast<std::uint32_t>(raw.size());
    for (int i = 0; i < 4; ++i)
        packed[i] = static_cast<char>((rawSize >> (8 * i)) & 0xFF);
    return packed;
}

std::optional<Dictionary> unpackDictionary(std::string_view packed, std::string* reason)
{
    std::string raw;
    if (!inflateAll(packed, raw, reason))
        return std::nullopt;
    Reader reader(raw);
    if (!reader.magic()) {
        fail(reason, "not a word-list pack");
        return std::nullopt;
    }
    Dictionary dictionary;
    std::array<std::uint32_t, 4> counts{};
    for (auto& count : counts) {
        if (!reader.u32(count)) {
            fail(reason, "truncated header");
            return std::nullopt;
        }
    }
    const auto lists = listsOf(dictionary);
    for (std::size_t l = 0; l < lists.size(); ++l) {
        if (counts[l] > raw.size() / 4) {
            fail(reason, "entry count larger than the pack");
            return std::nullopt;
        }
        lists[l]->resize(counts[l]);
        for (auto& entry : *lists[l]) {
            std::uint32_t length = 0;
            if (!reader.u32(length) || !reader.units(entry, length)) {
                fail(reason, "truncated entry");
                return std::nullopt;
            }
        }
    }
    if (!reader.atEnd()) {
        fail(reason, "trailing bytes after the last entry");
        return std::nullopt;
    }
    return dictionary;
}

}  // namespace varkelo

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/DictionaryImage.h"
#include "core/DictionaryImageFormat.h"
#include "core/PrefixSearch.h"

namespace {

// Every entry of every list is read, and each headword list must answer
// as the plain scan does for beginnings of its own entries.
void use(const varkelo::DictionaryImage& image)
{
    for (const varkelo::ImageWordList* list : {&image.eword(), &image.pmean(), &image.pword(), &image.emean()}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            for (char16_t c : (*list)[i]) {
                if (c < 0x20)
                    std::abort();
            }
        }
    }
    for (const varkelo::ImageWordList* list : {&image.eword(), &image.pword()}) {
        varkelo::WordList copy;
        for (std::size_t i = 0; i < list->size(); ++i)
            copy.emplace_back((*list)[i]);
        for (std::size_t i = 0; i < copy.size() && i < 16; ++i) {
            for (std::size_t length = 0; length <= copy[i].size() + 1 && length < 8; ++length) {
                const std::u16string text = copy[i].substr(0, length) + (length > copy[i].size() ? u"q" : u"");
                if (list->findFirst(text) != varkelo::findFirstByScan(copy, text))
                    std::abort();
            }
        }
    }
}

void tryOpen(const std::vector<std::uint64_t>& words, std::size_t size)
{
    std::string fault;
    const auto image = varkelo::DictionaryImage::open({reinterpret_cast<const std::byte*>(words.data()), size}, nullptr,
                                                      varkelo::DictionaryImage::Check::Everything, fault);
    if (image)
        use(*image);
    else if (fault.empty())
        std::abort();
}

}  // namespace

// Any file must be refused with a reason or accepted and then be safe to
// use. The input is tried as it is, and again with its size and checksum
// made right, so that the structural checks are reached, not only the sum.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint64_t> words((size + 7) / 8);
    if (size > 0)
        std::memcpy(words.data(), data, size);
    tryOpen(words, size);
    if (size >= varkelo::image::kHeaderBytes) {
        auto* bytes = reinterpret_cast<unsigned char*>(words.data());
        const std::uint64_t declared = size;
        std::memcpy(bytes + varkelo::image::kFileBytesAt, &declared, 8);
        const std::uint64_t sum =
            varkelo::image::checksum({reinterpret_cast<const std::byte*>(bytes) + varkelo::image::kChecksummedFrom,
                                      size - varkelo::image::kChecksummedFrom});
        std::memcpy(bytes + varkelo::image::kChecksumAt, &sum, 8);
        tryOpen(words, size);
    }
    return 0;
}

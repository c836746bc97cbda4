#include "core/CodePageConverter.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace varkelo {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string iconvNameOf(int codePage)
{
    switch (codePage) {
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    default: return "CP" + std::to_string(codePage);
    }
}

class IconvConverter final : public CodePageConverter {
public:
    explicit IconvConverter(int codePage) : converter_(iconv_open("UTF-16LE", iconvNameOf(codePage).c_str())) {}

    ~IconvConverter() override
    {
        if (converter_ != kNoConverter)
            iconv_close(converter_);
    }

    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    void decode(std::string_view bytes, std::u16string& out) override
    {
        // A C library without this converter leaves the code page undecodable, not fatal.
        if (converter_ == kNoConverter) {
            out.append(bytes.size(), kReplacement);
            return;
        }
        std::array<char, 512> buffer;
        const auto take = [&out, &buffer](const char* end) {
            for (const char* unit = buffer.data(); unit + 1 < end; unit += 2)
                out.push_back(static_cast<char16_t>(static_cast<unsigned char>(unit[0]) |
                                                    static_cast<unsigned char>(unit[1]) << 8));
        };
        // Some converters (Hebrew, Vietnamese) hold a letter back until they
        // know no combining mark follows it; flushing hands it over instead
        // of losing it, and leaves the converter in its initial state.
        const auto flush = [&] {
            char* output = buffer.data();
            std::size_t outputLeft = buffer.size();
            iconv(converter_, nullptr, nullptr, &output, &outputLeft);
            take(output);
        };
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        char* input = const_cast<char*>(bytes.data());
        std::size_t inputLeft = bytes.size();
        while (inputLeft > 0) {
            char* output = buffer.data();
            std::size_t outputLeft = buffer.size();
            const std::size_t result = iconv(converter_, &input, &inputLeft, &output, &outputLeft);
            const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
            take(output);
            if (error == EILSEQ) {
                flush();
                out.push_back(kReplacement);
                ++input;
                --inputLeft;
            } else if (error == EINVAL) {
                flush();
                out.push_back(kReplacement);
                return;
            } else if (error != 0 && error != E2BIG) {
                out.append(inputLeft, kReplacement);
                return;
            }
        }
        flush();
    }

private:
    iconv_t converter_;
};

}  // namespace

std::unique_ptr<CodePageConverter> CodePageConverter::open(int codePage)
{
    return std::make_unique<IconvConverter>(codePage);
}

}  // namespace varkelo

#include "pack/StarDictFields.h"

#include <cctype>

#include "pack/MarkupText.h"
#include "pack/SenseText.h"

namespace varkelo::pack {
namespace {

bool isText(char type) { return type == 'm' || type == 't' || type == 'x' || type == 'h' || type == 'g'; }

std::uint32_t bigEndian32(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

class FieldCollector {
public:
    explicit FieldCollector(StarDictMeaning& meaning) : meaning_(meaning) {}

    void add(char type, std::string_view field)
    {
        if (!isText(type)) {
            if (meaning_.leftOut.find(type) == std::string::npos)
                meaning_.leftOut.push_back(type);
            return;
        }
        if (const auto fault = utf8Fault(field)) {
            meaning_.badText = "its '" + std::string(1, type) + "' text has " + *fault;
            return;
        }
        if (type == 't') {
            const auto phonetic = collapseWhitespace(field);
            if (!phonetic.empty())
                phonetic_ += (phonetic_.empty() ? "[" : " [") + phonetic + "]";
            return;
        }
        const auto text = type == 'm' ? std::string(field)
                                      : markupToText(field, type == 'g'   ? Markup::Pango
                                                            : type == 'x' ? Markup::Xdxf
                                                                          : Markup::Html);
        for (auto& sense : sensesOfLines(text)) {
            if (!phonetic_.empty()) {
                sense = phonetic_ + " " + sense;
                phonetic_.clear();
            }
            meaning_.senses.push_back(std::move(sense));
        }
    }

    void finish()
    {
        if (!phonetic_.empty())
            meaning_.senses.push_back(phonetic_);
    }

private:
    StarDictMeaning& meaning_;
    std::string phonetic_;
};

// Cuts the next field of `type` from `data`; false when it is cut short.
bool cutField(std::string_view& data, char type, bool last, std::string_view& field)
{
    if (last) {
        field = data;
        data = {};
        return true;
    }
    if (std::islower(static_cast<unsigned char>(type))) {
        const auto end = data.find('\0');
        if (end == std::string_view::npos)
            return false;
        field = data.substr(0, end);
        data.remove_prefix(end + 1);
        return true;
    }
    if (data.size() < 4 || bigEndian32(data) > data.size() - 4)
        return false;
    field = data.substr(4, bigEndian32(data));
    data.remove_prefix(4 + field.size());
    return true;
}

}  // namespace

std::string starDictTypeName(char type)
{
    switch (type) {
    case 'W': return "sound";
    case 'P': return "picture";
    case 'r': return "resource list";
    case 'l': return "text in a local encoding";
    case 'y': return "Chinese or Japanese phonetics";
    case 'k': return "KingSoft XML";
    case 'w': return "MediaWiki markup";
    case 'n': return "WordNet data";
    case 'X': return "experimental data";
    default: return "unknown type";
    }
}

StarDictMeaning readStarDictFields(std::string_view data, std::string_view sameTypeSequence)
{
    StarDictMeaning meaning;
    FieldCollector collector(meaning);
    std::string_view field;
    if (!sameTypeSequence.empty()) {
        for (std::size_t i = 0; i < sameTypeSequence.size() && meaning.fault.empty(); ++i) {
            const char type = sameTypeSequence[i];
            if (!cutField(data, type, i + 1 == sameTypeSequence.size(), field)) {
                meaning.fault = "its field " + std::to_string(i + 1) + " ('" + std::string(1, type) + "') is cut short";
                return meaning;
            }
            collector.add(type, field);
        }
    } else {
        for (std::size_t i = 1; !data.empty() && meaning.fault.empty(); ++i) {
            const char type = data.front();
            data.remove_prefix(1);
            if (!std::isalpha(static_cast<unsigned char>(type)) || !cutField(data, type, false, field)) {
                meaning.fault = "its field " + std::to_string(i) + " is cut short or has no type";
                return meaning;
            }
            collector.add(type, field);
        }
    }
    collector.finish();
    return meaning;
}

}  // namespace varkelo::pack

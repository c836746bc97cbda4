#include "pack/WiktionaryReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ArabicLetters.h"
#include "core/Utf.h"
#include "pack/ByteSource.h"
#include "pack/SenseText.h"

namespace varkelo::pack {
namespace {

using nlohmann::json;

const json* member(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string text(const json& object, const char* key)
{
    const auto* value = member(object, key);
    return value && value->is_string() ? collapseWhitespace(value->get_ref<const std::string&>()) : std::string();
}

const json& array(const json& object, const char* key)
{
    static const json empty = json::array();
    const auto* value = member(object, key);
    return value && value->is_array() ? *value : empty;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the JSON number that starts at `at`, or `at` when none does.
std::size_t numberEnd(std::string_view text, std::size_t at)
{
    std::size_t end = at + (text[at] == '-');
    if (end < text.size() && text[end] == '0')
        ++end;
    else if (end < text.size() && isDigit(text[end]))
        while (end < text.size() && isDigit(text[end]))
            ++end;
    else
        return at;
    if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1]))
        for (end += 2; end < text.size() && isDigit(text[end]);)
            ++end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t digits = end + 1;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
            ++digits;
        if (digits < text.size() && isDigit(text[digits]))
            for (end = digits; end < text.size() && isDigit(text[end]);)
                ++end;
    }
    return end;
}

// `line` with each number outside its strings made 0, padded with spaces to
// its length: the columns stay, and what was not JSON stays so.
std::string withNumbersZeroed(std::string_view line)
{
    std::string out(line);
    for (std::size_t at = 0; at < out.size();) {
        if (out[at] == '"') {
            for (++at; at < out.size() && out[at] != '"'; ++at)
                if (out[at] == '\\')
                    ++at;
            ++at;
        } else if (const auto end = numberEnd(out, at); end > at) {
            out.replace(at, end - at, "0" + std::string(end - at - 1, ' '));
            at = end;
        } else {
            ++at;
        }
    }
    return out;
}

// nlohmann refuses a number beyond a double's range, though JSON sets no
// limit; no number is of use here, so such a line is parsed again with its
// numbers zeroed. nlohmann's exceptions pass through.
json parseJson(std::string_view line)
{
    try {
        return json::parse(line);
    } catch (const json::out_of_range&) {
        return json::parse(withNumbersZeroed(line));
    }
}

json parseLine(std::string_view line, const std::string& place)
{
    try {
        auto object = parseJson(line);
        if (!object.is_object())
            throw SourceError(place + ": not a JSON object");
        return object;
    } catch (const json::exception& error) {
        std::string what = error.what();
        if (const auto end = what.find("] "); what.starts_with("[json.") && end != std::string::npos)
            what.erase(0, end + 2);
        // The line is the whole text parsed: its column is what places the fault.
        if (const auto at = what.find("at line 1, column"); at != std::string::npos)
            what.erase(at + 3, 8);
        throw SourceError(place + ": not JSON (" + what + ")");
    }
}

// A sense's glosses: a subsense lists its parents' glosses first.
std::string glossOf(const json& sense)
{
    const auto* glosses = member(sense, "glosses");
    if (!glosses || !glosses->is_array() || glosses->empty())
        glosses = &array(sense, "raw_glosses");
    std::string gloss;
    for (const auto& part : *glosses)
        if (part.is_string())
            if (auto piece = collapseWhitespace(part.get_ref<const std::string&>()); !piece.empty())
                gloss += (gloss.empty() ? "" : ": ") + piece;
    return gloss;
}

// Tags of the forms that are no spelling of the word: the Latin
// transliteration, and the rows of an inflection table that only label it.
bool isInflectedForm(const json& form)
{
    static const std::string_view kNotForms[] = {"romanization",        "transliteration", "table-tags",
                                                 "inflection-template", "class",           "canonical"};
    for (const auto& tag : array(form, "tags"))
        if (tag.is_string() && std::find(std::begin(kNotForms), std::end(kNotForms),
                                         tag.get_ref<const std::string&>()) != std::end(kNotForms))
            return false;
    return true;
}

// The entry's inflected forms: those of the word's own script (a Pashto
// form holds an Arabic letter, an English one a Latin letter), each once,
// the word itself left out.
std::vector<std::string> formsOf(const json& object, const std::string& word, bool pashto)
{
    std::vector<std::string> forms;
    for (const auto& entry : array(object, "forms")) {
        auto form = text(entry, "form");
        if (form.empty() || form == word || !isInflectedForm(entry))
            continue;
        const std::u16string utf16 = utf8ToUtf16(form);
        const bool latin = std::any_of(utf16.begin(), utf16.end(), [](char16_t c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F);
        });
        if ((pashto ? holdsArabicLetter(utf16) : latin) && std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(std::move(form));
    }
    return forms;
}

// The words a sense says the entry is a form of.
void addFormOf(const json& sense, std::vector<std::string>& formOf)
{
    for (const auto& target : array(sense, "form_of"))
        if (auto word = text(target, "word");
            !word.empty() && std::find(formOf.begin(), formOf.end(), word) == formOf.end())
            formOf.push_back(std::move(word));
}

void readPashtoEntry(const json& object, std::string word, const std::string& place, EntrySink& sink)
{
    SourceEntry entry{{}, {}, Language::Pashto, place, formsOf(object, word, true), {}, true};
    for (const auto& sense : array(object, "senses")) {
        auto gloss = glossOf(sense);
        const std::size_t targets = entry.formOf.size();
        addFormOf(sense, entry.formOf);
        if (!gloss.empty()) {
            entry.onlyFormOf = entry.onlyFormOf && (entry.formOf.size() > targets || !array(sense, "form_of").empty());
            entry.senses.push_back(std::move(gloss));
        }
    }
    if (entry.senses.empty())
        return sink.skipped(place, "the Pashto entry \"" + word + "\" has no glosses");
    entry.onlyFormOf = entry.onlyFormOf && !entry.formOf.empty();
    entry.headword = std::move(word);
    sink.entry(std::move(entry));
}

void addTranslations(const json& translations, std::vector<std::pair<std::string, std::string>>& groups, bool& wordless)
{
    for (const auto& translation : translations) {
        if (text(translation, "code") != "ps" && text(translation, "lang_code") != "ps")
            continue;
        const auto pashto = text(translation, "word");
        if (pashto.empty()) {
            wordless = true;
            continue;
        }
        const auto label = text(translation, "sense");
        auto group = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == label; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {label, {}});
        if ((", " + group->second + ", ").find(", " + pashto + ", ") == std::string::npos)
            group->second += (group->second.empty() ? "" : ", ") + pashto;
    }
}

void readEnglishEntry(const json& object, std::string word, const std::string& place, EntrySink& sink)
{
    std::vector<std::pair<std::string, std::string>> groups;  // sense label, Pashto words
    bool wordless = false;
    addTranslations(array(object, "translations"), groups, wordless);
    for (const auto& sense : array(object, "senses"))
        addTranslations(array(sense, "translations"), groups, wordless);
    if (groups.empty()) {
        if (wordless)
            sink.skipped(place, "the Pashto translations of \"" + word + "\" have no \"word\"");
        return;
    }
    SourceEntry entry{{}, {}, Language::English, place, formsOf(object, word, false), {}, false};
    for (auto& group : groups)
        entry.senses.push_back(std::move(group.second));
    entry.headword = std::move(word);
    sink.entry(std::move(entry));
}

}  // namespace

bool looksLikeWiktionary(const std::filesystem::path& path)
{
    try {
        const auto source = openByteSource(path);
        LineReader lines(*source, fileName(path));
        while (const auto line = lines.next())
            if (!isBlank(*line)) {
                const auto object = parseJson(*line);
                return object.is_object() && object.contains("word");
            }
    } catch (const SourceError&) {
    } catch (const json::exception&) {
    }
    return false;
}

void readWiktionary(const std::filesystem::path& path, EntrySink& sink, std::size_t lineCap)
{
    const auto source = openByteSource(path);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    LineReader lines(*source, fileName(path), lineCap);
    while (const auto line = lines.next()) {
        if (lines.lineNumber() % 4096 == 0)
            sink.progress(source->consumed(), error ? 0 : size);
        if (isBlank(*line))
            continue;
        // Only lines that mention "ps" can be Pashto entries or hold Pashto
        // translations; the rest are only checked, not built.
        if (line->find("\"ps\"") == std::string_view::npos) {
            if (!json::accept(*line) || line->at(line->find_first_not_of(" \t")) != '{')
                parseLine(*line, lines.place());
            continue;
        }
        const auto object = parseLine(*line, lines.place());
        const auto language = text(object, "lang_code");
        if (language != "ps" && language != "en")
            continue;
        auto word = text(object, "word");
        if (word.empty()) {
            sink.skipped(lines.place(), "no \"word\"");
            continue;
        }
        if (language == "ps")
            readPashtoEntry(object, std::move(word), lines.place(), sink);
        else
            readEnglishEntry(object, std::move(word), lines.place(), sink);
    }
    sink.progress(source->consumed(), error ? 0 : size);
}

}  // namespace varkelo::pack

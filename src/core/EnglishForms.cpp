#include "core/EnglishForms.h"

#include <algorithm>
#include <fstream>

#include "core/SearchFold.h"
#include "core/Utf.h"

namespace varkelo {
namespace {

struct Rule {
    std::u16string_view ending;
    std::u16string_view replacement;
};

// WordNet's detachment rules for nouns, verbs and adjectives, in its order.
constexpr Rule kRules[] = {
    {u"ses", u"s"}, {u"xes", u"x"}, {u"zes", u"z"}, {u"ches", u"ch"}, {u"shes", u"sh"}, {u"men", u"man"},
    {u"ies", u"y"}, {u"es", u"e"},  {u"es", u""},   {u"s", u""},      {u"ed", u"e"},    {u"ed", u""},
    {u"ing", u"e"}, {u"ing", u""},  {u"er", u""},   {u"est", u""},    {u"er", u"e"},    {u"est", u"e"},
};

// The possessive endings, ' folded from ’ already: "nation's", "nations'".
constexpr std::u16string_view kPossessives[] = {u"'s", u"'"};

void addOnce(std::vector<std::u16string>& list, std::u16string candidate, std::u16string_view word)
{
    if (!candidate.empty() && candidate != word && std::find(list.begin(), list.end(), candidate) == list.end())
        list.push_back(std::move(candidate));
}

}  // namespace

EnglishForms::EnglishForms(const std::filesystem::path& folder)
{
    for (const char* name : {"noun.exc", "verb.exc", "adj.exc", "adv.exc"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / name, error))
            readExceptions(folder / name);
    }
}

std::filesystem::path EnglishForms::defaultFolder() { return "/usr/share/wordnet"; }

// Each line is an inflected form and its dictionary forms, separated by
// spaces, with '_' for the spaces within a form.
void EnglishForms::readExceptions(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::unordered_map<std::u16string, std::vector<std::u16string>> read;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        const auto text = decodeUtf8(line);
        std::vector<std::u16string> fields;
        if (text) {
            std::u16string field;
            for (const char16_t c : *text + u' ') {
                if (c != u' ') {
                    field += c == u'_' ? u' ' : c;
                } else if (!field.empty()) {
                    fields.push_back(searchFold(field));
                    field.clear();
                }
            }
        }
        if (fields.size() < 2 || std::any_of(fields.begin(), fields.end(), [](auto& f) { return f.empty(); })) {
            if (fault_.empty())
                fault_ = file.string() + ", line " + std::to_string(number) +
                         (text ? ": not an inflected form followed by its dictionary forms" : ": not UTF-8");
            return;
        }
        auto& forms = read[fields.front()];
        forms.insert(forms.end(), fields.begin() + 1, fields.end());
    }
    for (auto& [form, bases] : read) {
        auto& forms = exceptions_[form];
        forms.insert(forms.end(), bases.begin(), bases.end());
    }
}

std::vector<std::u16string> EnglishForms::candidates(std::u16string_view folded) const
{
    std::vector<std::u16string> list;
    std::vector<std::u16string_view> words = {folded};
    for (const auto ending : kPossessives) {
        if (folded.size() > ending.size() && folded.ends_with(ending)) {
            words.push_back(folded.substr(0, folded.size() - ending.size()));
            addOnce(list, std::u16string(words.back()), folded);
            break;
        }
    }
    for (const auto word : words) {
        if (const auto found = exceptions_.find(std::u16string(word)); found != exceptions_.end()) {
            for (const auto& base : found->second)
                addOnce(list, base, folded);
        }
        for (const auto& rule : kRules) {
            // A stem of one letter is rarely meant: "is" is not a form of "i".
            if (word.size() >= rule.ending.size() + 2 && word.ends_with(rule.ending)) {
                std::u16string base(word.substr(0, word.size() - rule.ending.size()));
                addOnce(list, base + std::u16string(rule.replacement), folded);
            }
        }
    }
    return list;
}

}  // namespace varkelo

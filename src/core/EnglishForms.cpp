#include "core/EnglishForms.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/SearchFold.h"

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
// single spaces, with '_' for the spaces within a form, in printable ASCII,
// the lines in byte order of their first form.
void EnglishForms::readExceptions(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    ExceptionList list;
    list.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        fault_ = file.string() + ": cannot be read";
        return;
    }
    std::string_view previous;
    std::size_t number = 1;
    std::size_t at = 0;
    for (; at < list.text.size(); ++number) {
        std::size_t end = list.text.find('\n', at);
        if (end == std::string::npos)
            end = list.text.size();
        const std::string_view line = std::string_view(list.text).substr(at, end - at);
        const std::string_view form = line.substr(0, line.find(' '));
        const char* fault = nullptr;
        if (std::any_of(line.begin(), line.end(), [](char c) { return c < ' ' || c > '~'; }))
            fault = "a character outside printable ASCII";
        else if (form.empty() || form.size() + 1 >= line.size() || line.find("  ") != std::string_view::npos ||
                 line.back() == ' ')
            fault = "not an inflected form followed by its dictionary forms";
        else if (std::any_of(form.begin(), form.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            fault = "a capital letter in the inflected form";
        else if (form < previous)
            fault = "out of order: the lines must be sorted by their first form";
        if (fault) {
            if (fault_.empty())
                fault_ = file.string() + ", line " + std::to_string(number) + ": " + fault;
            return;
        }
        previous = form;
        list.lineStarts.push_back(static_cast<std::uint32_t>(at));
        at = end + 1;
    }
    list.lineStarts.push_back(static_cast<std::uint32_t>(at));  // one past the last line's end
    lists_.push_back(std::move(list));
}

void EnglishForms::addExceptions(const ExceptionList& list, std::string_view word, std::vector<std::u16string>& out,
                                 std::u16string_view folded) const
{
    const auto lineAt = [&](std::size_t i) {
        return std::string_view(list.text).substr(list.lineStarts[i], list.lineStarts[i + 1] - list.lineStarts[i] - 1);
    };
    const auto formOf = [](std::string_view line) { return line.substr(0, line.find(' ')); };
    std::size_t low = 0;
    std::size_t high = list.lineStarts.size() - 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (formOf(lineAt(middle)) < word)
            low = middle + 1;
        else
            high = middle;
    }
    for (; low + 1 < list.lineStarts.size() && formOf(lineAt(low)) == word; ++low) {
        std::string_view bases = lineAt(low).substr(word.size() + 1);
        while (!bases.empty()) {
            const std::string_view base = bases.substr(0, bases.find(' '));
            std::u16string text(base.begin(), base.end());
            std::replace(text.begin(), text.end(), u'_', u' ');
            addOnce(out, searchFold(text), folded);
            bases.remove_prefix(std::min(bases.size(), base.size() + 1));
        }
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
        // The lists hold ASCII alone: a word with another letter is in none.
        if (std::all_of(word.begin(), word.end(), [](char16_t c) { return c < 0x80; })) {
            std::string ascii;
            for (const char16_t c : word)
                ascii += static_cast<char>(c);
            for (const auto& exceptions : lists_)
                addExceptions(exceptions, ascii, list, folded);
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

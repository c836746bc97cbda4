// Opening the dictionary image and searching at the full dictionary's
// scale. The image built into this binary holds the made-up full-scale
// lists, so opening it is exactly what the program does at start.

#include <benchmark/benchmark.h>

#include <string>

#include "core/BuiltInDictionary.h"
#include "core/DictionaryImage.h"
#include "core/PrefixSearch.h"
#include "Spread.h"

using namespace varkelo;

namespace {

DictionaryImage openBuiltIn(DictionaryImage::Check check)
{
    std::string fault;
    return *DictionaryImage::open(builtInDictionaryImage(), nullptr, check, fault);
}

WordList copyOf(const ImageWordList& list)
{
    WordList copy;
    for (std::size_t i = 0; i < list.size(); ++i)
        copy.emplace_back(list[i]);
    return copy;
}

// The lists as plain strings, for the reference scan.
struct Lists {
    WordList eword;
    WordList pword;
};

const Lists& lists()
{
    static const DictionaryImage image = openBuiltIn(DictionaryImage::Check::Layout);
    static const Lists copies{copyOf(image.eword()), copyOf(image.pword())};
    return copies;
}

// What the program does at start with its built-in image, and what a user's
// image file costs on top: every offset, character and index entry checked.
void OpenBuiltInImage(benchmark::State& state)
{
    for (auto _ : state) {
        DictionaryImage image = openBuiltIn(DictionaryImage::Check::Layout);
        benchmark::DoNotOptimize(image.emean()[image.emean().size() - 1].data());
    }
    state.counters["image_bytes"] = static_cast<double>(builtInDictionaryImage().size());
}
BENCHMARK(OpenBuiltInImage)->Unit(benchmark::kMicrosecond)->Apply(addSpread);

void CheckImageInFull(benchmark::State& state)
{
    for (auto _ : state) {
        DictionaryImage image = openBuiltIn(DictionaryImage::Check::Everything);
        benchmark::DoNotOptimize(&image);
    }
}
BENCHMARK(CheckImageInFull)->Unit(benchmark::kMillisecond)->Apply(addSpread);

// A headword of at least six characters without blanks, from `fraction`
// of the way down the list: what a user types to find it.
std::u16string headwordNear(const WordList& list, double fraction)
{
    for (auto i = static_cast<std::size_t>(fraction * static_cast<double>(list.size())); i < list.size(); ++i) {
        if (list[i].size() >= 6 && list[i].find(u' ') == std::u16string::npos)
            return list[i];
    }
    return list.back();
}

enum class Where { Early, Late, Nowhere };

std::u16string wordToType(const WordList& list, bool pashto, Where where)
{
    switch (where) {
    case Where::Early: return headwordNear(list, 0.02);
    case Where::Late: return headwordNear(list, 0.98);
    case Where::Nowhere:
        // The other direction's script: no headword begins with even its first letter.
        return pashto ? u"sharpen" : u"\u067C\u0648\u0644\u0646\u0647\u06CC";
    }
    return {};
}

// One search per keystroke while the word is typed letter by letter; the
// time per keystroke is the `per_keystroke` counter.
template <typename Search>
void typeWord(benchmark::State& state, const std::u16string& word, Search search)
{
    int found = 0;
    for (auto _ : state) {
        for (std::size_t length = 1; length <= word.size(); ++length) {
            found = search(std::u16string_view(word).substr(0, length));
            benchmark::DoNotOptimize(found);
        }
    }
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(word.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["last_match"] = found;
}

void registerTypingBenchmarks()
{
    struct ListCase {
        const char* name;
        const WordList* list;
        bool pashto;
    };
    static const DictionaryImage image = openBuiltIn(DictionaryImage::Check::Layout);
    const ListCase cases[] = {{"eword", &lists().eword, false}, {"pword", &lists().pword, true}};
    const std::pair<const char*, Where> places[] = {
        {"early", Where::Early}, {"late", Where::Late}, {"no_match", Where::Nowhere}};
    for (const auto& c : cases) {
        const ImageWordList* index = c.pashto ? &image.pword() : &image.eword();
        for (const auto& [place, where] : places) {
            const std::u16string word = wordToType(*c.list, c.pashto, where);
            const WordList* list = c.list;
            benchmark::RegisterBenchmark(
                (std::string("Typing/") + c.name + "/" + place + "/scan").c_str(),
                [list, word](benchmark::State& state) {
                    typeWord(state, word, [list](std::u16string_view text) { return findFirstByScan(*list, text); });
                })
                ->Unit(benchmark::kMicrosecond)
                ->Apply(addSpread);
            benchmark::RegisterBenchmark(
                (std::string("Typing/") + c.name + "/" + place + "/index").c_str(),
                [index, word](benchmark::State& state) {
                    typeWord(state, word, [index](std::u16string_view text) { return index->findFirst(text); });
                })
                ->Unit(benchmark::kMicrosecond)
                ->Apply(addSpread);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerTypingBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The import's readers alone, on the largest FreeDict database in Debian
// (dict-freedict-eng-deu) and on a made-up Wiktionary extract: time, and the
// process's peak memory against the database's inflated size. The whole
// import must stay within 5 s and 3 times that size, so the reader must
// take well under both.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pack/DictFile.h"
#include "pack/SourceFormat.h"
#include "Spread.h"

using namespace varkelo;
using namespace varkelo::pack;

namespace {

const std::filesystem::path kLargest = "/usr/share/dictd/freedict-eng-deu.index";

class CountingSink : public EntrySink {
public:
    void entry(SourceEntry entry) override
    {
        ++entries;
        bytes += entry.headword.size();
        for (const auto& sense : entry.senses)
            bytes += sense.size();
    }
    void skipped(const std::string&, const std::string&) override { ++skips; }
    std::size_t entries = 0, skips = 0, bytes = 0;
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ReadLargestFreeDict(benchmark::State& state)
{
    if (!std::filesystem::exists(kLargest)) {
        state.SkipWithError("needs dict-freedict-eng-deu");
        return;
    }
    auto dict = kLargest;
    const double inflated =
        static_cast<double>(DictFile(dict.replace_extension(".dict.dz")).size() + std::filesystem::file_size(kLargest));
    CountingSink sink;
    for (auto _ : state) {
        sink = {};
        readSource(kLargest, SourceFormat::Dictd, sink);
    }
    state.counters["entries"] = static_cast<double>(sink.entries);
    state.counters["inflated_MB"] = inflated / 1e6;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["peak_per_inflated"] = peakMegabytes() * 1024 * 1024 / inflated;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inflated));
}

// An extract of the English Wiktionary's shape: mostly entries that give
// nothing (other languages, no Pashto translations), some Pashto ones and
// some English ones with Pashto translations.
std::filesystem::path madeUpExtract()
{
    const auto path = std::filesystem::temp_directory_path() / "varkelo-bench-extract.jsonl";
    if (std::filesystem::exists(path))
        return path;
    std::ofstream out(path, std::ios::binary);
    const std::string padding =
        R"("etymology_text": "From Middle English, from Old English, from Proto-Germanic.", )"
        R"("sounds": [{"ipa": "/wɔːtə/", "tags": ["UK"]}, {"ipa": "/wɔtɚ/", "tags": ["US"]}], )";
    for (int i = 0; i < 100000; ++i) {
        const auto n = std::to_string(i);
        if (i % 10 == 0)
            out << R"({"word": "اوبه)" << n << R"(", "lang": "Pashto", "lang_code": "ps", "pos": "noun", )" << padding
                << R"("senses": [{"glosses": ["water )" << n << R"("]}, {"glosses": ["juice", "fruit juice"]}]})"
                << "\n";
        else if (i % 10 == 1)
            out << R"({"word": "water)" << n << R"(", "lang_code": "en", "pos": "noun", )" << padding
                << R"("senses": [{"glosses": ["clear liquid"]}], "translations": [{"code": "de", "word": "Wasser"}, )"
                << R"({"code": "ps", "word": "اوبه", "sense": "liquid"}, {"code": "fa", "word": "آب"}]})"
                << "\n";
        else
            out << R"({"word": "word)" << n << R"(", "lang_code": "en", "pos": "verb", )" << padding
                << R"("senses": [{"glosses": ["to do something )" << n << R"("]}], "translations": [)"
                << R"({"code": "de", "word": "tun"}, {"code": "fr", "word": "faire"}]})"
                << "\n";
    }
    return path;
}

void ReadMadeUpWiktionaryExtract(benchmark::State& state)
{
    const auto path = madeUpExtract();
    CountingSink sink;
    for (auto _ : state) {
        sink = {};
        readSource(path, SourceFormat::Wiktionary, sink);
    }
    state.counters["entries"] = static_cast<double>(sink.entries);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

}  // namespace

BENCHMARK(ReadLargestFreeDict)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->Apply(addSpread);
BENCHMARK(ReadMadeUpWiktionaryExtract)->Unit(benchmark::kMillisecond)->Repetitions(5)->Apply(addSpread);

BENCHMARK_MAIN();

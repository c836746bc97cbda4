// The RTF reader's time against the input's length, for ordinary and for
// hostile shapes of input: each should fit O(N).

#include <benchmark/benchmark.h>

#include <string>

#include "core/RtfReader.h"

using namespace varkelo;

namespace {

std::string filled(std::string_view head, std::string_view piece, std::size_t length)
{
    std::string rtf(head);
    while (rtf.size() < length)
        rtf += piece;
    return rtf;
}

void readShape(benchmark::State& state, const std::string& rtf)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readRtf(rtf));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    state.SetComplexityN(static_cast<std::int64_t>(rtf.size()));
}

const char kPashtoHead[] = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset178 PashtoReshad;}}\\f0\\rtlch\\fs20 ";

void ReadPashtoHelpText(benchmark::State& state)
{
    readShape(state,
              filled(kPashtoHead, "\\'cf \\'c7\\'e4\\u1707?\\'d1\\u1744?\\'d2\\u1741?.\\par\r\n", state.range(0)));
}

void ReadDeepNesting(benchmark::State& state) { readShape(state, filled("{\\rtf1 ", "{", state.range(0))); }

void ReadNestingAndClosing(benchmark::State& state)
{
    const std::size_t half = static_cast<std::size_t>(state.range(0)) / 2;
    readShape(state, "{\\rtf1 " + std::string(half, '{') + "x" + std::string(half, '}') + "}");
}

void ReadAlternatingRuns(benchmark::State& state)
{
    readShape(state, filled("{\\rtf1{\\fonttbl{\\f1 A;}{\\f2 B;}}", "\\f1 a\\f2 b\\fs20 c", state.range(0)));
}

void ReadUnicodeWithLongFallbacks(benchmark::State& state)
{
    readShape(state, filled("{\\rtf1\\uc255 ", "\\u1707 xyz", state.range(0)));
}

void ReadOneHugeNumber(benchmark::State& state) { readShape(state, filled("{\\rtf1\\fs", "9", state.range(0))); }

void ReadManyParagraphs(benchmark::State& state)
{
    readShape(state, filled("{\\rtf1\\pard\\fi-360\\li360\\tx360", "\\tx720\\par", state.range(0)));
}

}  // namespace

BENCHMARK(ReadPashtoHelpText)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(ReadDeepNesting)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(ReadNestingAndClosing)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(ReadAlternatingRuns)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(ReadUnicodeWithLongFallbacks)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(ReadOneHugeNumber)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(ReadManyParagraphs)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);

BENCHMARK_MAIN();

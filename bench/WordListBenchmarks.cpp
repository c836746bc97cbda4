// The headword list box on its own with 3,000, 50,000 and 464,000 rows
// (the largest FreeDict database in Debian has 464,000 headwords): making
// and showing it, and a keystroke's part of it, selecting a far row and
// scrolling to it, painted. Neither may grow with the rows. Offscreen
// unless QT_QPA_PLATFORM says otherwise. Under callgrind,
// --toggle-collect='*showList*' or '*selectFarRow*' counts one of them alone.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ImageWordList.h"
#include "platform/controls/TTntListBox.h"
#include "Spread.h"
#include "WidgetBenchmarkMain.h"

using namespace varkelo;

namespace {

// `rows` made-up headwords in one text, as an image holds them.
class MadeUpList {
public:
    explicit MadeUpList(std::uint32_t rows)
    {
        offsets_.push_back(0);
        for (std::uint32_t i = 0; i < rows; ++i) {
            for (const char c : "word" + std::to_string(i))
                text_.push_back(static_cast<char16_t>(c));
            offsets_.push_back(static_cast<std::uint32_t>(text_.size()));
        }
    }
    ImageWordList list() const { return {text_.data(), offsets_.data(), count(), nullptr, nullptr}; }
    std::uint32_t count() const { return static_cast<std::uint32_t>(offsets_.size() - 1); }

private:
    std::u16string text_;
    std::vector<std::uint32_t> offsets_;
};

// The English list's place and size in the main window.
[[gnu::noinline]] std::unique_ptr<TTntListBox> showList(const ImageWordList& list)
{
    auto box = std::make_unique<TTntListBox>(list);
    box->setGeometry(8, 64, 105, 241);
    box->setRowHeight(13);
    box->show();
    QApplication::processEvents();
    return box;
}

void BuildAndShowList(benchmark::State& state)
{
    const MadeUpList rows(static_cast<std::uint32_t>(state.range(0)));
    const ImageWordList list = rows.list();
    for (auto _ : state)
        benchmark::DoNotOptimize(showList(list));
    state.counters["rows"] = static_cast<double>(rows.count());
}
BENCHMARK(BuildAndShowList)->Arg(3000)->Arg(50000)->Arg(464000)->Unit(benchmark::kMicrosecond)->Apply(addSpread);

[[gnu::noinline]] void selectFarRow(TTntListBox& box, int row)
{
    box.SetItemIndex(row);
    QApplication::processEvents();
}

// Each step jumps by about a third of the list, so every selection scrolls.
void SelectAndScroll(benchmark::State& state)
{
    const MadeUpList rows(static_cast<std::uint32_t>(state.range(0)));
    const auto box = showList(rows.list());
    const int count = static_cast<int>(rows.count());
    int row = 0;
    for (auto _ : state) {
        row = (row + count / 3 + 7) % count;
        selectFarRow(*box, row);
    }
    state.counters["rows"] = static_cast<double>(count);
}
BENCHMARK(SelectAndScroll)->Arg(3000)->Arg(50000)->Arg(464000)->Unit(benchmark::kMicrosecond)->Apply(addSpread);

}  // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }

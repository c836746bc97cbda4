// The main window at the full dictionary's scale: composing one entry in
// the meaning panel, and the whole road of a keystroke in the search box
// (key handling, search, selection, composition), with its 99th percentile.
// Offscreen unless QT_QPA_PLATFORM says otherwise; under a real X server
// (QT_QPA_PLATFORM=xcb) the key handling includes reading the layout.
// VARKELO_DICTIONARY=IMAGE runs them on that image file instead.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "core/BuiltInDictionary.h"
#include "core/DictionaryImage.h"
#include "core/DictionaryLoader.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"
#include "Spread.h"
#include "WidgetBenchmarkMain.h"

using namespace varkelo;

namespace {

// Made on first use and destroyed by main() while the application still
// exists: a window outliving QApplication crashes the process at exit.
std::unique_ptr<TForm1> window;
std::unique_ptr<QWidget> lineEditWindow;

// The full-scale lists built in, or the image file VARKELO_DICTIONARY
// names, loaded as the program loads it: a real dictionary of any size.
TForm1& form()
{
    if (!window) {
        std::vector<DictionaryCandidate> candidates;
        if (const QString file = qEnvironmentVariable("VARKELO_DICTIONARY"); !file.isEmpty())
            candidates.push_back({file.toStdU16String(), true});
        LoadedDictionary loaded = loadDictionary(candidates, builtInDictionaryImage());
        if (!loaded.fault.empty())
            qFatal("%s", loaded.fault.c_str());
        window = std::make_unique<TForm1>(std::move(loaded.image));
    }
    return *window;
}

// The floor of a keystroke: a plain line edit in a window of the main
// window's size, shown when the main window is, typed into the same way.
QLineEdit& lineEdit()
{
    if (!lineEditWindow) {
        lineEditWindow = std::make_unique<QWidget>();
        lineEditWindow->setFixedSize(form().size());
        auto* edit = new QLineEdit(lineEditWindow.get());
        edit->setGeometry(form().re1->geometry());
        if (form().isVisible())
            lineEditWindow->show();
        edit->setFocus();
    }
    return *lineEditWindow->findChild<QLineEdit*>();
}

std::size_t longestEntry(const ImageWordList& list)
{
    std::size_t longest = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i].size() > list[longest].size())
            longest = i;
    }
    return longest;
}

void ComposeEnglishEntry(benchmark::State& state)
{
    const int index = static_cast<int>(longestEntry(form().dictionary().pmean()));
    for (auto _ : state)
        form().getEMean(index);
    state.counters["meaning_chars"] = static_cast<double>(form().dictionary().pmean()[index].size());
}
BENCHMARK(ComposeEnglishEntry)->Unit(benchmark::kMicrosecond)->Apply(addSpread);

void ComposePashtoEntry(benchmark::State& state)
{
    const int index = static_cast<int>(longestEntry(form().dictionary().emean()));
    for (auto _ : state)
        form().getPMean(index);
    state.counters["meaning_chars"] = static_cast<double>(form().dictionary().emean()[index].size());
}
BENCHMARK(ComposePashtoEntry)->Unit(benchmark::kMicrosecond)->Apply(addSpread);

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// CPU time of this thread: unlike the clock on the wall, it does not count
// the time other processes on a busy machine take from us.
double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

struct KeystrokeTimes {
    std::vector<double> handled;     // the press handled: search, selection and composition done
    std::vector<double> handledCpu;  // the same in CPU time
    std::vector<double> painted;     // until the event queue is idle again, the panel repainted
};

// The X keycode of a key of the US layout's main block, which the xcb
// platform reports with each key event: on X11 the program reads the
// server's keyboard mapping for the physical key, and that must be timed.
quint32 usKeycodeOf(int key)
{
    static const QHash<int, quint32> keycodes = [] {
        QHash<int, quint32> table{{Qt::Key_Backspace, 22}};
        const std::pair<const char*, quint32> rows[] = {
            {"1234567890", 10}, {"QWERTYUIOP", 24}, {"ASDFGHJKL", 38}, {"ZXCVBNM", 52}};
        for (const auto& [keys, first] : rows) {
            for (quint32 i = 0; keys[i] != '\0'; ++i)
                table.insert(keys[i], first + i);  // Qt's codes for digits and letters are their ASCII codes
        }
        return table;
    }();
    return keycodes.value(key);
}

// Sends one key press and release to `target`, as the keyboard would.
void pressKey(QWidget* target, int key, const QString& text, KeystrokeTimes& times)
{
    const auto start = Clock::now();
    const double startCpu = threadCpuMicroseconds();
    const quint32 keycode = usKeycodeOf(key);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keycode, 0, 0, text);
    QApplication::sendEvent(target, &press);
    times.handled.push_back(microsecondsSince(start));
    times.handledCpu.push_back(threadCpuMicroseconds() - startCpu);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keycode, 0, 0, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
    times.painted.push_back(microsecondsSince(start));
}

double percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

// The keys that type a headword from `fraction` of the way down the
// English list: its leading letters, lower case, up to eight of them.
QString keysForHeadwordNear(double fraction)
{
    const ImageWordList& list = form().dictionary().eword();
    QString keys;
    for (char16_t c : list[static_cast<std::size_t>(fraction * static_cast<double>(list.size()))]) {
        const char16_t lower = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
        if (lower < u'a' || lower > u'z' || keys.size() == 8)
            break;
        keys += QChar(lower);
    }
    return keys;
}

enum class Typing { EnglishEarly, EnglishLate, EnglishNoMatch, Pashto };

QString keysFor(Typing typing)
{
    switch (typing) {
    case Typing::EnglishEarly: return keysForHeadwordNear(0.02);
    case Typing::EnglishLate: return keysForHeadwordNear(0.98);
    case Typing::EnglishNoMatch: return QStringLiteral("123456");  // every English headword begins with a letter
    case Typing::Pashto: return QStringLiteral("hvmkhv");          // through the key map: an alef-initial word
    }
    return {};
}

int keyCodeOf(QChar key)
{
    return key.isDigit() ? Qt::Key_0 + (key.unicode() - u'0') : Qt::Key_A + (key.unicode() - u'a');
}

// Types the keys into `target` one by one and deletes them again with
// Backspace, timing every keystroke; the counters give the median and the
// 99th percentile.
void typeAndDeleteIn(benchmark::State& state, QWidget* target, const QString& keys)
{
    KeystrokeTimes times;
    for (auto _ : state) {
        for (QChar key : keys)
            pressKey(target, keyCodeOf(key), QString(key), times);
        for (qsizetype i = 0; i < keys.size(); ++i)
            pressKey(target, Qt::Key_Backspace, QString(), times);
    }
    state.SetLabel(keys.toStdString());
    state.counters["keystrokes"] = static_cast<double>(times.handled.size());
    state.counters["handled_p50_us"] = percentile(times.handled, 0.50);
    state.counters["handled_p99_us"] = percentile(times.handled, 0.99);
    state.counters["handled_cpu_p99_us"] = percentile(times.handledCpu, 0.99);
    state.counters["painted_p50_us"] = percentile(times.painted, 0.50);
    state.counters["painted_p99_us"] = percentile(times.painted, 0.99);
}

void typeAndDelete(benchmark::State& state, Typing typing)
{
    (typing == Typing::Pashto ? form().TntRadioButton2 : form().TntRadioButton1)->setChecked(true);
    QApplication::processEvents();
    typeAndDeleteIn(state, form().re1, keysFor(typing));
}
BENCHMARK_CAPTURE(typeAndDelete, english_early, Typing::EnglishEarly)->Unit(benchmark::kMicrosecond)->Apply(addSpread);
BENCHMARK_CAPTURE(typeAndDelete, english_late, Typing::EnglishLate)->Unit(benchmark::kMicrosecond)->Apply(addSpread);
BENCHMARK_CAPTURE(typeAndDelete, english_no_match, Typing::EnglishNoMatch)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(addSpread);
BENCHMARK_CAPTURE(typeAndDelete, pashto, Typing::Pashto)->Unit(benchmark::kMicrosecond)->Apply(addSpread);

// The same keys as english_early, in the line edit: what a keystroke costs
// any Qt program, to hold the search box's figures against.
void typeAndDeleteInLineEdit(benchmark::State& state)
{
    QLineEdit& edit = lineEdit();
    QApplication::processEvents();
    typeAndDeleteIn(state, &edit, keysFor(Typing::EnglishEarly));
}
BENCHMARK(typeAndDeleteInLineEdit)->Unit(benchmark::kMicrosecond)->Apply(addSpread);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        lineEditWindow.reset();
        window.reset();
    });
}

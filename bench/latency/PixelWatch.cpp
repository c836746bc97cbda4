// varkelo-pixel-watch: how long a command takes to change what a screen
// area shows on the X server. It reads the area first, then starts the
// command itself, so that the clock starts as the command does, and reads
// the area again each time the server reports drawing (DAMAGE), and at
// least every few milliseconds in case a report is missed. See
// scripts/bench-lookup-latency.sh. With --after-key it types keys itself
// instead, through XTEST, and times each key the same way: see
// scripts/bench-keystroke.sh.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeKeyboard.h"
#include "RgbImage.h"
#include "ScreenArea.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: varkelo-pixel-watch [--window ID] [--area X,Y,W,H] [--timeout MS] [--poll MS] [--still MS] MODE\n"
    "  --print-area                        print the area in screen coordinates, as X,Y,W,H\n"
    "  --save FILE                         write the area's pixels to FILE (binary PPM)\n"
    "  --until-changed -- COMMAND...       start COMMAND; wait until the area's pixels change\n"
    "  --until-matches FILE -- COMMAND...  start COMMAND; wait until the area shows FILE\n"
    "  --after-key KEYSYM[,KEYSYM...]      type each key in turn; wait until the area changes\n"
    "The area is relative to the window when one is given. A timed mode prints, in\n"
    "milliseconds from the command's start, when the area first changed, when it\n"
    "reached what was waited for (the same moment for --until-changed) and when the\n"
    "command ended, then its exit status and the processor time it used (\"-\" for\n"
    "the last three while it still runs, and for the change when the area showed\n"
    "FILE from the start), and last the processor time it had used when the area\n"
    "reached what was waited for, to the nanosecond.\n"
    "--after-key waits, before each key, until the area has kept still for --still\n"
    "milliseconds (default 150), then presses and releases the key through XTEST,\n"
    "into the window with the input focus. It prints a line for each key: the key,\n"
    "then the milliseconds from the press to the server's report of the drawing\n"
    "that first changed the area, and to that of the last change before it kept\n"
    "still again. Changes no more than 2 pixels wide, a text cursor blinking, count\n"
    "as neither. A KEYSYM is a printable ASCII character, BackSpace, Return, Tab,\n"
    "Escape, Delete, space, Home, End, Left, Right, Up, Down, or a number as 0x...;\n"
    "it must need no modifier.\n";

struct Options {
    std::optional<xcb_window_t> window;
    std::optional<varkelo::Rectangle> area;
    int timeoutMs = 10000;
    int pollMs = 10;
    int stillMs = 150;
    std::string mode;
    std::string file;
    std::vector<char*> command;
    std::vector<std::string_view> keys;
};

std::vector<std::string_view> commaSeparated(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

int number(std::string_view text, std::string_view what)
{
    int value = 0;
    const int base = text.starts_with("0x") ? 16 : 10;
    if (base == 16)
        text.remove_prefix(2);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(std::string(what) + ": \"" + std::string(text) + "\" is not a number");
    return value;
}

varkelo::Rectangle rectangle(std::string_view text)
{
    std::vector<int> parts;
    for (const std::string_view part : commaSeparated(text))
        parts.push_back(number(part, "--area"));
    if (parts.size() != 4 || parts[2] <= 0 || parts[3] <= 0)
        throw std::runtime_error("--area wants X,Y,WIDTH,HEIGHT with a positive size");
    return {parts[0], parts[1], parts[2], parts[3]};
}

Options parse(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc)
                throw std::runtime_error(std::string(argument) + " wants a value");
            return argv[++i];
        };
        if (argument == "--window")
            options.window = static_cast<xcb_window_t>(number(value(), "--window"));
        else if (argument == "--area")
            options.area = rectangle(value());
        else if (argument == "--timeout")
            options.timeoutMs = number(value(), "--timeout");
        else if (argument == "--poll")
            options.pollMs = std::max(1, number(value(), "--poll"));
        else if (argument == "--still")
            options.stillMs = std::max(1, number(value(), "--still"));
        else if (argument == "--print-area" || argument == "--until-changed")
            options.mode = argument;
        else if (argument == "--save" || argument == "--until-matches") {
            options.mode = argument;
            options.file = value();
        } else if (argument == "--after-key") {
            options.mode = argument;
            options.keys = commaSeparated(value());
        } else if (argument == "--") {
            options.command.assign(argv + i + 1, argv + argc);
            break;
        } else
            throw std::runtime_error("unknown argument \"" + std::string(argument) + "\"");
    }
    const bool timed = options.mode.starts_with("--until");
    if (options.mode.empty() || (options.mode != "--after-key" && timed == options.command.empty()))
        throw std::runtime_error(timed ? "a timed mode wants -- COMMAND" : "choose one mode");
    if (options.mode == "--after-key" && !options.command.empty())
        throw std::runtime_error("--after-key types keys itself and starts no command");
    options.command.push_back(nullptr);
    return options;
}

// The command's standard output is not ours: ours carries the figures.
pid_t start(std::vector<char*>& command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, command[0], &actions, nullptr, command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error(std::string(command[0]) + ": cannot be started");
    return child;
}

// The processor time all threads of a running process have used, from the
// scheduler's own count in nanoseconds: the 10 ms ticks of the process's
// status would drown a start of some tens of milliseconds.
std::optional<double> processorMilliseconds(pid_t process)
{
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder)
        return std::nullopt;
    double nanoseconds = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onProcessor = 0;
        if (schedstat >> onProcessor)
            nanoseconds += onProcessor;
    }
    closedir(folder);
    return nanoseconds / 1e6;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

int timeCommand(varkelo::ScreenArea& area, Options& options)
{
    const bool untilChanged = options.mode == "--until-changed";
    const varkelo::RgbImage before = area.capture();
    const varkelo::RgbImage target = untilChanged ? before : varkelo::readPpm(options.file);
    if (target.width != before.width || target.height != before.height)
        throw std::runtime_error(options.file + ": its size is not the watched area's");
    const int pollMs = area.watchDrawing() ? options.pollMs : 1;

    const Clock::time_point started = Clock::now();
    const pid_t child = start(options.command);
    // Readable when the command ends. Called directly: glibc 2.36 declares
    // pidfd_open without C linkage.
    const int childDescriptor = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    const Clock::time_point deadline = started + std::chrono::milliseconds(options.timeoutMs);
    std::optional<Clock::time_point> changed;
    std::optional<Clock::time_point> reached;
    std::optional<double> processorWhenReached;
    std::optional<Clock::time_point> ended;
    int status = 0;
    rusage usage{};
    varkelo::RgbImage last;
    while (!reached || !ended) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            break;
        bool drawn = area.takeDrawingReports();
        if (!drawn) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
            const bool onlyTheEnd = reached && childDescriptor >= 0;
            pollfd descriptors[2] = {{area.descriptor(), POLLIN, 0}, {childDescriptor, POLLIN, 0}};
            const int ready = poll(descriptors, ended || childDescriptor < 0 ? 1 : 2,
                                   static_cast<int>(onlyTheEnd ? left : std::min<long long>(left, pollMs)));
            drawn = area.takeDrawingReports() || ready == 0;
        }
        if (!ended && wait4(child, &status, WNOHANG, &usage) == child)
            ended = Clock::now();
        if (!reached && drawn) {
            last = area.capture();
            const Clock::time_point seen = Clock::now();
            if (!changed && last != before)
                changed = seen;
            if (untilChanged ? changed.has_value() : last == target) {
                reached = seen;
                if (!ended)
                    processorWhenReached = processorMilliseconds(child);
            }
        }
    }
    if (!ended)
        kill(child, SIGTERM);
    if (!reached) {
        std::fprintf(stderr, "varkelo-pixel-watch: %s: no %s within %d ms (%lld of %d pixels differ from %s)\n",
                     options.command[0], untilChanged ? "change" : "match", options.timeoutMs,
                     last.pixels.empty() ? 0 : last.differingPixels(target), target.width * target.height,
                     untilChanged ? "the start" : options.file.c_str());
        return 2;
    }
    // Without a change the area showed the target before the command started.
    if (changed)
        std::printf("%.1f ", millisecondsBetween(started, *changed));
    else
        std::printf("- ");
    std::printf("%.1f ", millisecondsBetween(started, *reached));
    if (ended) {
        // A command that a signal ended gets the status a shell gives it.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const auto cpu = std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        const double cpuMs = std::chrono::duration<double, std::milli>(cpu).count();
        std::printf("%.1f %d %.1f ", millisecondsBetween(started, *ended), code, cpuMs);
        // Ended before the area was read again: all it used came first.
        if (!processorWhenReached)
            processorWhenReached = cpuMs;
    } else {
        std::printf("- - - ");
    }
    if (processorWhenReached)
        std::printf("%.1f\n", *processorWhenReached);
    else
        std::printf("-\n");
    return 0;
}

// Waits for the server's next report of drawing, at most `pollMs` and never
// past `until`. When the area should be read again, returns the moment the
// report came (or the wait ran out): the drawing was done by then, and the
// time the read itself takes, the same for every window, is left out.
std::optional<Clock::time_point> drawingReported(varkelo::ScreenArea& area, int pollMs, Clock::time_point until)
{
    if (area.takeDrawingReports())
        return Clock::now();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd descriptor{area.descriptor(), POLLIN, 0};
    const int ready = poll(&descriptor, 1, static_cast<int>(std::clamp<long long>(left, 0, pollMs)));
    const Clock::time_point woken = Clock::now();
    if (area.takeDrawingReports() || ready == 0)
        return woken;
    return std::nullopt;
}

// A change no wider than this is a text cursor blinking: a text box whose
// blink keeps its own pace, unlike QLineEdit's, which starts anew at each
// key, would otherwise end a key's wait early or keep a window from ever
// keeping still. A key's drawing always spans more: the cursor moves.
constexpr int kCursorWidth = 2;

bool keyDrawing(const varkelo::RgbImage& now, const varkelo::RgbImage& before)
{
    return now.differingWidth(before) > kCursorWidth;
}

// The area once it has not changed for `stillMs`, and when it last changed.
struct Still {
    varkelo::RgbImage picture;
    Clock::time_point changed;
};

// Watches from `picture`, read at `changed`, until the area keeps still: a
// key typed then never overlaps the drawing of the key before, nor of
// anything else.
Still keptStill(varkelo::ScreenArea& area, const Options& options, int pollMs, Still from)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
    const auto still = std::chrono::milliseconds(options.stillMs);
    while (Clock::now() - from.changed < still) {
        if (Clock::now() >= deadline)
            throw std::runtime_error("the area did not keep still for " + std::to_string(options.stillMs) +
                                     " ms within " + std::to_string(options.timeoutMs) + " ms");
        const auto reported = drawingReported(area, pollMs, std::min(deadline, from.changed + still));
        if (!reported)
            continue;
        varkelo::RgbImage now = area.capture();
        if (keyDrawing(now, from.picture))
            from.changed = *reported;
        from.picture = std::move(now);
    }
    return from;
}

int timeKeys(varkelo::ScreenArea& area, const Options& options)
{
    varkelo::FakeKeyboard keyboard;
    std::vector<xcb_keycode_t> keycodes;
    for (const std::string_view key : options.keys)
        keycodes.push_back(keyboard.keycodeOf(varkelo::keysymNamed(key)));
    const int pollMs = area.watchDrawing() ? options.pollMs : 1;
    Still before = keptStill(area, options, pollMs, {area.capture(), Clock::now()});
    for (std::size_t i = 0; i < keycodes.size(); ++i) {
        const std::string_view key = options.keys[i];
        const Clock::time_point pressed = keyboard.tap(keycodes[i]);
        const Clock::time_point deadline = pressed + std::chrono::milliseconds(options.timeoutMs);
        std::optional<Still> first;
        while (!first && Clock::now() < deadline) {
            const auto reported = drawingReported(area, pollMs, deadline);
            if (!reported)
                continue;
            varkelo::RgbImage now = area.capture();
            if (keyDrawing(now, before.picture))
                first = Still{std::move(now), *reported};
            else
                before.picture = std::move(now);
        }
        if (!first) {
            std::fprintf(stderr, "varkelo-pixel-watch: %.*s: no change within %d ms\n", static_cast<int>(key.size()),
                         key.data(), options.timeoutMs);
            return 2;
        }
        const Clock::time_point changed = first->changed;
        before = keptStill(area, options, pollMs, std::move(*first));
        std::printf("%.*s %.1f %.1f\n", static_cast<int>(key.size()), key.data(), millisecondsBetween(pressed, changed),
                    millisecondsBetween(pressed, before.changed));
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    try {
        Options options = parse(argc, argv);
        varkelo::ScreenArea area(options.window, options.area);
        if (options.mode == "--print-area") {
            const varkelo::Rectangle r = area.rectangle();
            std::printf("%d,%d,%d,%d\n", r.x, r.y, r.width, r.height);
            return 0;
        }
        if (options.mode == "--save") {
            varkelo::writePpm(area.capture(), options.file);
            return 0;
        }
        if (options.mode == "--after-key")
            return timeKeys(area, options);
        return timeCommand(area, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varkelo-pixel-watch: %s\n%s", error.what(), kUsage);
        return 1;
    }
}

#include "platform/instance/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace varkelo {
namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; -1 while no object catches.
volatile sig_atomic_t writeEnd = -1;

// Only what is safe in a signal handler: write(2), with errno kept.
void onSignal(int signalNumber)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    if (writeEnd >= 0) {
        // A full pipe already holds a byte that ends the program.
        const ssize_t written = ::write(writeEnd, &byte, 1);
        static_cast<void>(written);
    }
    errno = saved;
}

}  // namespace

struct TerminationSignals::Private {
    std::array<int, 2> pipe{-1, -1};
    std::array<struct sigaction, kSignals.size()> previous{};
    std::unique_ptr<QSocketNotifier> readable;
};

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent), d_(std::make_unique<Private>())
{
    // Non-blocking both ways: a handler never waits on a full pipe, and
    // the reading stops when the pipe is empty.
    if (::pipe2(d_->pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "varkelo: termination signals are not caught (pipe: %s)\n", std::strerror(errno));
        return;
    }
    writeEnd = d_->pipe[1];
    d_->readable = std::make_unique<QSocketNotifier>(d_->pipe[0], QSocketNotifier::Read);
    connect(d_->readable.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(d_->pipe[0], &byte, 1) == 1)
            emit received(byte);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Calls that a signal interrupts go on, rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &d_->previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (d_->pipe[0] < 0)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &d_->previous[i], nullptr);
    writeEnd = -1;
    d_->readable.reset();
    ::close(d_->pipe[0]);
    ::close(d_->pipe[1]);
}

}  // namespace varkelo

#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "pack/SourceEntry.h"

namespace varkelo::pack {

// Reads a source on a thread of its own while the calling thread builds
// what it gives: on two cores, parsing and inflating a large source no
// longer wait for the builder, nor the builder for them. What the reader
// gives reaches the sink in the order given, so the outcome never depends
// on the threads' timing.
class ReadAhead final : public EntrySink {
public:
    // Runs `read` on another thread, handing everything it gives to `sink`
    // on this one. What `read` throws is thrown here once everything it gave
    // before has been handed on; what `sink` throws stops `read` at its next
    // hand-over and is thrown here. The thread is joined in either case.
    static void run(const std::function<void(EntrySink&)>& read, EntrySink& sink);

    // Called by the reader, on its thread.
    void entry(SourceEntry entry) override;
    void skipped(const std::string& place, const std::string& reason) override;
    void progress(std::uint64_t done, std::uint64_t total) override;

private:
    struct Skipped {
        std::string place;
        std::string reason;
    };
    struct Progress {
        std::uint64_t done;
        std::uint64_t total;
    };
    using Event = std::variant<SourceEntry, Skipped, Progress>;
    // Thrown through the reader when the sink has failed; no std::exception,
    // so that no reader's handler takes it for its own.
    struct Stopped {};

    ReadAhead() = default;
    void add(Event event);
    // Hands the batch over, waiting while the queue is full.
    void handOver();
    void readAll(const std::function<void(EntrySink&)>& read);
    // The next batch, or none when the reader has finished and all were taken.
    bool next(std::vector<Event>& batch);
    void stop();

    // Batches rather than single events keep the locking rare; a bound on
    // them keeps a fast reader from holding a whole source in memory.
    static constexpr std::size_t kBatchEvents = 256;
    static constexpr std::size_t kQueuedBatches = 8;

    std::vector<Event> batch_;  // the reader's, until handed over
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<Event>> queue_;
    bool finished_ = false;
    bool stopped_ = false;
    std::exception_ptr fault_;
};

}  // namespace varkelo::pack

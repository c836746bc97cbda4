#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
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
    void entry(const SourceEntry& entry) override;
    void skipped(const std::string& place, const std::string& reason) override;
    void progress(std::uint64_t done, std::uint64_t total) override;

private:
    // Thrown through the reader when the sink has failed; no std::exception,
    // so that no reader's handler takes it for its own.
    struct Stopped {};

    ReadAhead() = default;
    void putNumber(std::uint64_t number);
    void putText(std::string_view text);
    void putTexts(const std::vector<std::string>& texts);
    // Hands the chunk over once it is full (or `last`), waiting while the queue is.
    void handOver(bool last);
    void readAll(const std::function<void(EntrySink&)>& read);
    // The next chunk, the one before given back for reuse; false when the
    // reader has finished and every chunk was taken.
    bool next(std::string& chunk);
    void stop();
    // Hands the events in `chunk` to `sink`, through `entry`, which keeps its room.
    static void deliver(std::string_view chunk, SourceEntry& entry, EntrySink& sink);

    // What the reader gives travels as bytes in chunks that go back and
    // forth: an entry's strings made on one thread and freed on the other
    // would have both threads queue for the allocator. A bound on the
    // chunks keeps a fast reader from holding a whole source in memory.
    static constexpr std::size_t kChunkBytes = 256 * 1024;
    static constexpr std::size_t kQueuedChunks = 8;

    std::string chunk_;  // the reader's, until handed over
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::vector<std::string> spare_;
    bool finished_ = false;
    bool stopped_ = false;
    std::exception_ptr fault_;
};

}  // namespace varkelo::pack

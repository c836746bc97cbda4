#include "pack/ReadAhead.h"

#include <thread>
#include <utility>

namespace varkelo::pack {

void ReadAhead::entry(SourceEntry entry) { add(std::move(entry)); }

void ReadAhead::skipped(const std::string& place, const std::string& reason) { add(Skipped{place, reason}); }

void ReadAhead::progress(std::uint64_t done, std::uint64_t total) { add(Progress{done, total}); }

void ReadAhead::add(Event event)
{
    batch_.push_back(std::move(event));
    if (batch_.size() == kBatchEvents)
        handOver();
}

void ReadAhead::handOver()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || queue_.size() < kQueuedBatches; });
    if (stopped_)
        throw Stopped{};
    queue_.push_back(std::exchange(batch_, {}));
    batch_.reserve(kBatchEvents);
    lock.unlock();
    changed_.notify_all();
}

void ReadAhead::readAll(const std::function<void(EntrySink&)>& read)
{
    std::exception_ptr fault;
    try {
        // What was given before a fault is handed on before it.
        try {
            read(*this);
        } catch (const Stopped&) {
            throw;
        } catch (...) {
            fault = std::current_exception();
        }
        if (!batch_.empty())
            handOver();
    } catch (const Stopped&) {
    }
    {
        const std::lock_guard lock(mutex_);
        fault_ = fault;
        finished_ = true;
    }
    changed_.notify_all();
}

bool ReadAhead::next(std::vector<Event>& batch)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ || !queue_.empty(); });
    if (queue_.empty())
        return false;
    batch = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return true;
}

void ReadAhead::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

void ReadAhead::run(const std::function<void(EntrySink&)>& read, EntrySink& sink)
{
    ReadAhead ahead;
    ahead.batch_.reserve(kBatchEvents);
    std::thread reader([&] { ahead.readAll(read); });
    try {
        std::vector<Event> batch;
        while (ahead.next(batch))
            for (Event& event : batch) {
                if (auto* entry = std::get_if<SourceEntry>(&event))
                    sink.entry(std::move(*entry));
                else if (const auto* skipped = std::get_if<Skipped>(&event))
                    sink.skipped(skipped->place, skipped->reason);
                else
                    sink.progress(std::get<Progress>(event).done, std::get<Progress>(event).total);
            }
    } catch (...) {
        ahead.stop();
        reader.join();
        throw;
    }
    reader.join();
    if (ahead.fault_)
        std::rethrow_exception(ahead.fault_);
}

}  // namespace varkelo::pack

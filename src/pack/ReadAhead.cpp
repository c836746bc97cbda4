#include "pack/ReadAhead.h"

#include <cstring>
#include <thread>
#include <utility>

namespace varkelo::pack {
namespace {

enum class Kind : char { Entry, Skipped, Progress };

// Reads back what ReadAhead's put functions wrote, in the same order.
class ChunkReader {
public:
    explicit ChunkReader(std::string_view chunk) : rest_(chunk) {}
    bool done() const { return rest_.empty(); }
    std::uint64_t number()
    {
        std::uint64_t value;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return value;
    }
    std::string_view text()
    {
        const auto size = static_cast<std::size_t>(number());
        const auto value = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return value;
    }
    void texts(std::vector<std::string>& into)
    {
        into.resize(static_cast<std::size_t>(number()));
        for (std::string& each : into)
            each.assign(text());
    }

private:
    std::string_view rest_;
};

}  // namespace

void ReadAhead::putNumber(std::uint64_t number)
{
    chunk_.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void ReadAhead::putText(std::string_view text)
{
    putNumber(text.size());
    chunk_.append(text);
}

void ReadAhead::putTexts(const std::vector<std::string>& texts)
{
    putNumber(texts.size());
    for (const std::string& text : texts)
        putText(text);
}

void ReadAhead::entry(const SourceEntry& entry)
{
    putNumber(static_cast<std::uint64_t>(Kind::Entry));
    putText(entry.headword);
    putTexts(entry.senses);
    putNumber(static_cast<std::uint64_t>(entry.language));
    putText(entry.place);
    putTexts(entry.forms);
    putTexts(entry.formOf);
    putNumber(entry.onlyFormOf ? 1 : 0);
    handOver(false);
}

void ReadAhead::skipped(const std::string& place, const std::string& reason)
{
    putNumber(static_cast<std::uint64_t>(Kind::Skipped));
    putText(place);
    putText(reason);
    handOver(false);
}

void ReadAhead::progress(std::uint64_t done, std::uint64_t total)
{
    putNumber(static_cast<std::uint64_t>(Kind::Progress));
    putNumber(done);
    putNumber(total);
    handOver(false);
}

void ReadAhead::handOver(bool last)
{
    if (chunk_.size() < kChunkBytes && !(last && !chunk_.empty()))
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || queue_.size() < kQueuedChunks; });
    if (stopped_)
        throw Stopped{};
    queue_.push_back(std::move(chunk_));
    chunk_.clear();
    if (spare_.empty()) {
        chunk_.reserve(kChunkBytes + kChunkBytes / 4);
    } else {
        chunk_ = std::move(spare_.back());
        spare_.pop_back();
    }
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
        handOver(true);
    } catch (const Stopped&) {
    }
    {
        const std::lock_guard lock(mutex_);
        fault_ = fault;
        finished_ = true;
    }
    changed_.notify_all();
}

bool ReadAhead::next(std::string& chunk)
{
    std::unique_lock lock(mutex_);
    if (chunk.capacity() > 0) {
        chunk.clear();
        spare_.push_back(std::move(chunk));
    }
    changed_.wait(lock, [&] { return finished_ || !queue_.empty(); });
    if (queue_.empty())
        return false;
    chunk = std::move(queue_.front());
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

void ReadAhead::deliver(std::string_view chunk, SourceEntry& entry, EntrySink& sink)
{
    ChunkReader in(chunk);
    while (!in.done()) {
        const auto kind = static_cast<Kind>(in.number());
        if (kind == Kind::Entry) {
            entry.headword.assign(in.text());
            in.texts(entry.senses);
            entry.language = static_cast<Language>(in.number());
            entry.place.assign(in.text());
            in.texts(entry.forms);
            in.texts(entry.formOf);
            entry.onlyFormOf = in.number() != 0;
            sink.entry(entry);
        } else if (kind == Kind::Skipped) {
            const std::string place(in.text());
            sink.skipped(place, std::string(in.text()));
        } else {
            const std::uint64_t done = in.number();
            sink.progress(done, in.number());
        }
    }
}

void ReadAhead::run(const std::function<void(EntrySink&)>& read, EntrySink& sink)
{
    ReadAhead ahead;
    std::thread reader([&] { ahead.readAll(read); });
    try {
        std::string chunk;
        SourceEntry entry;
        while (ahead.next(chunk))
            deliver(chunk, entry, sink);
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

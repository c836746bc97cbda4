#include "pack/LineReader.h"

#include "pack/SourceEntry.h"

namespace varkelo::pack {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

LineReader::LineReader(ByteSource& source, std::string name, std::size_t cap)
    : source_(source), name_(std::move(name)), cap_(cap)
{
}

std::string LineReader::place() const { return name_ + ":" + std::to_string(lineNumber_); }

bool LineReader::fill()
{
    if (ended_)
        return false;
    // Keep only the unfinished line, then read more behind it.
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kReadSize);
    const std::size_t got = source_.read(buffer_.data() + kept, kReadSize);
    buffer_.resize(kept + got);
    ended_ = got == 0;
    return got > 0;
}

std::optional<std::string_view> LineReader::next()
{
    std::size_t searched = start_;
    for (;;) {
        const auto end = buffer_.find('\n', searched);
        if (end != std::string::npos || (ended_ && start_ < buffer_.size())) {
            const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
            if (stop - start_ > cap_)
                break;
            std::string_view line(buffer_.data() + start_, stop - start_);
            start_ = end == std::string::npos ? buffer_.size() : end + 1;
            ++lineNumber_;
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            return line;
        }
        if (buffer_.size() - start_ > cap_)
            break;
        searched = buffer_.size();
        const std::size_t before = start_;
        if (!fill() && start_ >= buffer_.size())
            return std::nullopt;
        searched -= before;
    }
    ++lineNumber_;
    const bool mebibytes = cap_ % (1024 * 1024) == 0;
    throw SourceError(place() + ": line longer than " + std::to_string(mebibytes ? cap_ / (1024 * 1024) : cap_) +
                      (mebibytes ? " MiB" : " bytes"));
}

}  // namespace varkelo::pack

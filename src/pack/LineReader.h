#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pack/ByteSource.h"

namespace varkelo::pack {

// Lines of a byte stream, one at a time, so a file of any size is read in
// bounded memory. A line longer than the cap is a SourceError rather than an
// allocation without bound.
class LineReader {
public:
    static constexpr std::size_t kDefaultCap = 16 * 1024 * 1024;

    LineReader(ByteSource& source, std::string name, std::size_t cap = kDefaultCap);

    // The next line without its line end ("\n" or "\r\n"), valid until the
    // next call; nothing at the end.
    std::optional<std::string_view> next();
    std::uint64_t lineNumber() const { return lineNumber_; }
    // "name:line", for messages.
    std::string place() const;

private:
    bool fill();

    ByteSource& source_;
    std::string name_;
    std::size_t cap_;
    std::string buffer_;
    std::size_t start_ = 0;  // where the next line begins in buffer_
    std::uint64_t lineNumber_ = 0;
    bool ended_ = false;
};

}  // namespace varkelo::pack

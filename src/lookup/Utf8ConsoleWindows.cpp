#include "lookup/Utf8Console.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <utility>

#include "core/Utf.h"

namespace varkelo {
namespace {

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// How many leading bytes of `bytes` end on a whole UTF-8 sequence, so that a
// character split across two writes is converted once it is complete.
std::size_t wholeSequences(std::string_view bytes)
{
    std::size_t end = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back)
                end = bytes.size() - back;
            break;
        }
    }
    return end;
}

class ConsoleOutputBuffer final : public std::streambuf {
public:
    explicit ConsoleOutputBuffer(HANDLE console) : console_(console)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!writeOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return writeOut() ? 0 : -1; }

private:
    // Writes the whole characters held and keeps an unfinished one for later.
    bool writeOut()
    {
        const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t whole = wholeSequences(held);
        const std::u16string text = utf8ToUtf16(held.substr(0, whole));
        bool written = true;
        for (std::size_t done = 0; done < text.size() && written;) {
            DWORD count = 0;
            written =
                WriteConsoleW(console_, text.data() + done, static_cast<DWORD>(text.size() - done), &count, nullptr) &&
                count > 0;
            done += count;
        }
        const std::string rest(held.substr(whole));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        for (const char byte : rest)
            sputc(byte);
        return written;
    }

    HANDLE console_;
    std::array<char, 4096> buffer_;
};

class ConsoleInputBuffer final : public std::streambuf {
public:
    explicit ConsoleInputBuffer(HANDLE console) : console_(console) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        std::array<wchar_t, 1024> units;
        DWORD count = 0;
        if (!ReadConsoleW(console_, units.data(), static_cast<DWORD>(units.size()), &count, nullptr) || count == 0)
            return traits_type::eof();
        // Ctrl+Z at the start of a line ends the input, as it does for the C library.
        if (units[0] == 0x1A)
            return traits_type::eof();
        text_ = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), count));
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    HANDLE console_;
    std::string text_;
};

}  // namespace

struct Utf8Console::Streams {
    std::unique_ptr<ConsoleInputBuffer> in;
    std::unique_ptr<ConsoleOutputBuffer> out;
    std::unique_ptr<ConsoleOutputBuffer> err;
    std::streambuf* originalIn = nullptr;
    std::streambuf* originalOut = nullptr;
    std::streambuf* originalErr = nullptr;
};

namespace {

// A console gets `buffer`, which speaks to it in UTF-16, as the stream's
// buffer; a pipe or file keeps the C library's, without line-end translation.
template <class Buffer>
void takeOver(DWORD standardHandle, std::FILE* file, std::ios& stream, std::unique_ptr<Buffer>& buffer,
              std::streambuf*& original)
{
    const HANDLE handle = GetStdHandle(standardHandle);
    if (isConsole(handle)) {
        buffer = std::make_unique<Buffer>(handle);
        original = stream.rdbuf(buffer.get());
    } else {
        _setmode(_fileno(file), _O_BINARY);
    }
}

}  // namespace

Utf8Console::Utf8Console() : streams_(std::make_unique<Streams>())
{
    takeOver(STD_INPUT_HANDLE, stdin, std::cin, streams_->in, streams_->originalIn);
    takeOver(STD_OUTPUT_HANDLE, stdout, std::cout, streams_->out, streams_->originalOut);
    takeOver(STD_ERROR_HANDLE, stderr, std::cerr, streams_->err, streams_->originalErr);
}

Utf8Console::~Utf8Console()
{
    std::cout.flush();
    std::cerr.flush();
    for (const auto& [stream, original] : {std::pair<std::ios*, std::streambuf*>{&std::cin, streams_->originalIn},
                                           {&std::cout, streams_->originalOut},
                                           {&std::cerr, streams_->originalErr}}) {
        if (original)
            stream->rdbuf(original);
    }
}

std::vector<std::string> Utf8Console::arguments(int, char**)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(utf16ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
    LocalFree(wide);
    return arguments;
}

}  // namespace varkelo

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace varkelo {

// Standard input, output and error carrying UTF-8 on every platform. On
// Windows a console reads and writes UTF-16 through its own calls (its code
// page would garble Pashto), while pipes and files get the bytes unchanged,
// without line-end translation; elsewhere the streams are left as they are.
// The streams are restored when the object goes.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

    // The arguments after the program's name, as UTF-8: Windows passes
    // `argv` in the ANSI code page, so there they come from the wide
    // command line.
    static std::vector<std::string> arguments(int argc, char** argv);

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

}  // namespace varkelo

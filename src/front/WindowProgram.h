#pragma once

#include <string>

namespace varkelo {

// The full program, with Qt and the windows, which the front starts when
// no running copy takes its request. It is installed at a fixed place
// relative to the front (VARKELO_WINDOW_PROGRAM, e.g.
// "../libexec/varkelo/varkelo-window"), found through the front's own
// executable and never through PATH or any other outside input.
class WindowProgram {
public:
    // The full program's path beside the executable at `frontPath`, an
    // absolute path free of symbolic links.
    static std::string besideFront(const std::string& frontPath);

    // Replaces this process with the full program at `path`, with `argv`
    // and the environment as they are. Returns only when that failed,
    // after saying why, with the path, on standard error; the status to
    // exit with.
    static int run(const std::string& path, char* argv[]);
};

}  // namespace varkelo

#pragma once

namespace varkelo {

// A Windows window program has no console of its own, so what it prints
// (--help, --version, the running copy's reasons on standard error) would
// vanish when it is started from one. This joins the console of the
// process that started it, for the streams that are not already
// redirected to a file or a pipe. Elsewhere it does nothing.
void attachParentConsole();

}  // namespace varkelo

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/CommandLine.h"
#include "core/Environment.h"
#include "core/InstanceRequest.h"
#include "core/SessionSocketPath.h"
#include "front/RunningCopyClient.h"
#include "front/WindowProgram.h"

namespace {

void report(const std::string& text)
{
    std::fprintf(stderr, "varkelo: %s\n", text.c_str());
    std::fflush(stderr);
}

// Hands the request to a copy that runs, if one does: most of a second
// start's cost would be the loading of Qt, so it is not loaded for this.
bool handedOff(const varkelo::InstanceRequest& request)
{
    const std::string socketPath =
        varkelo::sessionSocketPath(varkelo::processEnvironment, varkelo::thisHostName(), nullptr);
    varkelo::RunningCopyClient runningCopy(socketPath);
    if (!runningCopy.connect())
        return false;
    std::string fault;
    std::optional<std::string> bytes = varkelo::encodeInstanceRequest(request, &fault);
    if (!bytes) {
        report("the request cannot be sent as it is (" + fault + "); sending \"" +
               std::string(varkelo::instanceVerbName(request.verb)) + "\" alone");
        bytes = varkelo::encodeInstanceRequest({request.verb, {}, {}});
    }
    switch (runningCopy.send(*bytes)) {
    case varkelo::RunningCopyClient::Outcome::Taken: return true;
    case varkelo::RunningCopyClient::Outcome::Refused: report("the running copy refused the request"); return true;
    case varkelo::RunningCopyClient::Outcome::NotHandedOff: return false;
    }
    return false;
}

// Empty, said on standard error, when the kernel does not tell.
std::string ownPath()
{
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path);
    if (size > 0 && static_cast<std::size_t>(size) < sizeof path)
        return std::string(path, static_cast<std::size_t>(size));
    report(std::string("cannot find the program's own file, /proc/self/exe: ") +
           (size < 0 ? std::strerror(errno) : "too long a path"));
    return {};
}

}  // namespace

// The program as started: it answers what needs no window, hands a request
// to the running copy, and otherwise becomes the full program.
int main(int argc, char* argv[])
{
    varkelo::StartRequest start;
    if (const auto status = varkelo::answerBeforeStart({argv + 1, argv + argc}, start))
        return *status;
    const varkelo::InstanceRequest request = varkelo::startInstanceRequest(
        start, varkelo::launchActivation(varkelo::processEnvironment), varkelo::kSearchBoxLength);
    if (handedOff(request))
        return 0;
    const std::string front = ownPath();
    return front.empty() ? 127 : varkelo::WindowProgram::run(varkelo::WindowProgram::besideFront(front), argv);
}

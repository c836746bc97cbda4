#pragma once

#include <string>

namespace varkelo {

// The asking side of the running-copy socket, without Qt: one attempt to
// hand a request to a copy that listens at `socketPath`. Anything short of
// a clear answer is left to the full program, whose own hand-off waits for
// a busy copy, takes the start lock and reports what went wrong; so no
// outcome here is an error of its own.
class RunningCopyClient {
public:
    enum class Outcome {
        // The running copy took the request.
        Taken,
        // It read the request and refused it.
        Refused,
        // No copy answered as it should: none listens, it is busy, or it
        // is not this user's.
        NotHandedOff,
    };

    explicit RunningCopyClient(std::string socketPath);
    RunningCopyClient(const RunningCopyClient&) = delete;
    RunningCopyClient& operator=(const RunningCopyClient&) = delete;
    ~RunningCopyClient();

    // Connects; true when a process of this user listens there.
    bool connect();
    // Sends `request` (encodeInstanceRequest's bytes) on the connection and reads the answer.
    Outcome send(const std::string& request);

private:
    bool waitFor(short events, int milliseconds) const;

    std::string socketPath_;
    int descriptor_ = -1;
};

}  // namespace varkelo

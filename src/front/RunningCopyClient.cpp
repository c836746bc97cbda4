#include "front/RunningCopyClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace varkelo {
namespace {

// The same bounds as the program's own hand-off.
constexpr int kConnectMilliseconds = 1000;
constexpr int kReplyMilliseconds = 3000;
constexpr std::string_view kTaken = "ok";
constexpr std::string_view kRefused = "refused";

}  // namespace

RunningCopyClient::RunningCopyClient(std::string socketPath) : socketPath_(std::move(socketPath)) {}

RunningCopyClient::~RunningCopyClient()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool RunningCopyClient::waitFor(short events, int milliseconds) const
{
    for (;;) {
        pollfd entry{descriptor_, events, 0};
        const int ready = ::poll(&entry, 1, milliseconds);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool RunningCopyClient::connect()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that does not fit is not cut short, which would name another file.
    if (socketPath_.empty() || socketPath_.size() >= sizeof address.sun_path ||
        socketPath_.find('\0') != std::string::npos)
        return false;
    std::memcpy(address.sun_path, socketPath_.data(), socketPath_.size());
    descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0)
        return false;
    // A full queue (EAGAIN) is a busy copy: the full program waits for it.
    int result = ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (result != 0 && (errno == EINPROGRESS || errno == EINTR)) {
        int error = 0;
        socklen_t size = sizeof error;
        result = waitFor(POLLOUT, kConnectMilliseconds) &&
                         ::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0
                     ? 0
                     : -1;
    }
    if (result != 0)
        return false;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(descriptor_, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

RunningCopyClient::Outcome RunningCopyClient::send(const std::string& request)
{
    std::size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL: an end that has gone is an error here, not SIGPIPE.
        const ssize_t written = ::send(descriptor_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (written >= 0)
            sent += static_cast<std::size_t>(written);
        else if ((errno != EAGAIN && errno != EINTR) || !waitFor(POLLOUT, kReplyMilliseconds))
            return Outcome::NotHandedOff;
    }
    // The running copy answers once it has taken the request; a copy with
    // no room for us closes the connection unanswered instead.
    std::string answer;
    while (answer.find('\n') == std::string::npos && answer.size() <= kRefused.size()) {
        char chunk[16];
        const ssize_t got = ::recv(descriptor_, chunk, sizeof chunk, 0);
        if (got > 0)
            answer.append(chunk, static_cast<std::size_t>(got));
        else if (got == 0 || (errno != EAGAIN && errno != EINTR) || !waitFor(POLLIN, kReplyMilliseconds))
            break;
    }
    const std::string_view line = std::string_view(answer).substr(0, answer.find('\n'));
    if (answer.find('\n') == std::string::npos)
        return Outcome::NotHandedOff;
    if (line == kTaken)
        return Outcome::Taken;
    return line == kRefused ? Outcome::Refused : Outcome::NotHandedOff;
}

}  // namespace varkelo

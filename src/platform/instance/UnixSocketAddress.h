#pragma once

#include <QString>

#include <sys/socket.h>
#include <sys/un.h>

namespace varkelo {

// The address of a socket file, for bind and connect. A path longer than
// sockaddr_un can hold is refused rather than cut short, which would name
// another file.
class UnixSocketAddress {
public:
    explicit UnixSocketAddress(const QString& path);

    bool isValid() const { return problem_.isEmpty(); }
    // Why the path cannot be a socket's address; empty when it can.
    QString problem() const { return problem_; }

    const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t size() const { return sizeof address_; }

private:
    sockaddr_un address_{};
    QString problem_;
};

}  // namespace varkelo

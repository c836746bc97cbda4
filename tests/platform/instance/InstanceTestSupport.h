#pragma once

// What the tests of the running copy share: another copy of the program in
// a process of its own, a client that speaks to the socket itself, and
// ways to set the scene (the environment, a socket left behind, a folder
// and a process of another user).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>

#include <initializer_list>
#include <optional>
#include <utility>

#include "core/InstanceRequest.h"

namespace varkelo {

inline const InstanceRequest kShow{InstanceVerb::Show, {}, {}};

// A request in one line of text for tests and their messages: the verb's
// name, the text and the activation, apart by tabs ("lookup\twell\t").
QByteArray describeRequest(const InstanceRequest& request);
// The request `description` describes: a verb's name alone, or with the
// text and activation after tabs; nothing for an unknown verb.
std::optional<InstanceRequest> requestDescribed(const QByteArray& description);

// Starts varkelo_instance_copy, whose arguments InstanceCopy.cpp describes.
QProcess* startAnotherCopy(const QString& name, const QByteArray& request, QObject* parent,
                           const QStringList& more = {});
// The same, run as the user nobody (by the superuser only).
QProcess* startAnotherCopyAsNobody(const QStringList& arguments, QObject* parent);
// Waits for the process to end while this process's own copy, if any,
// keeps answering; what it printed on standard output.
QByteArray outcomeOf(QProcess* process);

sockaddr_un addressOf(const QString& path);
// What a copy that crashed leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString& path);
// Idle connections as a careless or hostile client would hold them open.
QList<int> holdIdleConnections(const QString& path, int count);
// The sockets that a process (0: this one) holds, by the kernel's names ("socket:[1234]").
QSet<QByteArray> socketsOf(qint64 process);
int modeOf(const QString& path);

// Whether this process may run a copy as the user nobody: only the superuser may.
bool mayRunAsNobody();
bool becomeNobody();
// A folder in `parent` that the user nobody can write in, sticky as /tmp is.
QString folderForNobody(const QString& parent);

// Sets environment variables for one scope (an empty value unsets) and
// puts back what was there before.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved_;
};

// A client that speaks to the socket itself, as a careless or hostile
// program would. Its calls serve this process's event loop while they
// wait, for the running copy may be this process.
class RawClient {
public:
    explicit RawClient(const QString& path);
    ~RawClient() { close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(const QByteArray& bytes);
    void close();
    // Whether the other end closed within `milliseconds`; what it sent
    // before that goes to `received`.
    bool closedByPeer(int milliseconds, QByteArray* received = nullptr);

private:
    int fd_;
    bool connected_ = false;
};

}  // namespace varkelo

#pragma once

#include <QObject>

#include <memory>

namespace varkelo {

// SIGTERM, SIGINT and SIGHUP (how a session, a terminal or a service
// manager ends a program) as a Qt signal from the event loop, so that the
// program ends as its own Exit does and leaves nothing behind, its
// running-copy socket included. The handler only writes a byte to a pipe
// that the event loop watches. Nothing is caught on Windows.
//
//   TerminationSignals termination;
//   QObject::connect(&termination, &TerminationSignals::received, &window, &Window::Exit);
//
// One object at a time; its end gives the signals back to what handled them before.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    // Once for each signal caught, in order.
    void received(int signalNumber);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace varkelo

#include "platform/instance/TerminationSignals.h"

namespace varkelo {

// A Windows program is ended through its windows' messages, which Qt
// turns into close events; there are no signals to catch.
struct TerminationSignals::Private {};

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {}

TerminationSignals::~TerminationSignals() = default;

}  // namespace varkelo

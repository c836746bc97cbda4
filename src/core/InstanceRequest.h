#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/CommandLine.h"
#include "core/Environment.h"

namespace varkelo {

// What a later start of the program asks of the running copy.
enum class InstanceVerb {
    // Bring up the window: a plain start ("show").
    Show,
    // A log-in start, which leaves the running copy as it is ("startup").
    Startup,
    // Look up `text` ("lookup").
    Lookup,
    // Look up the text selected in any program, which the running copy
    // reads itself ("lookup-selection").
    LookupSelection,
};

struct InstanceRequest {
    InstanceVerb verb = InstanceVerb::Show;
    // UTF-8: the words to look up, cleaned by the sender
    // (startInstanceRequest); empty for every verb but Lookup.
    std::string text;
    // UTF-8: the launching process's XDG activation token
    // (XDG_ACTIVATION_TOKEN) or X11 startup id (DESKTOP_STARTUP_ID), which
    // lets the running copy come to the front; may be empty.
    std::string activation;

    bool operator==(const InstanceRequest&) const = default;
};

// The search box's limit, in UTF-16 units; a look-up's text is cut to it.
inline constexpr std::size_t kSearchBoxLength = 30;

// On the wire a request is three lines, the verb's name, the text and the
// activation, at most this many bytes in all:
//   "lookup\nwell\nkwin-4f1c\n"
// No field may hold a control character (C0, DEL or C1), so none holds a
// line end, and each must be valid UTF-8.
inline constexpr std::size_t kMostInstanceRequestBytes = 4096;

std::string_view instanceVerbName(InstanceVerb verb);

// The activation a launcher gave this process through `environment` (a
// reader of one variable): XDG_ACTIVATION_TOKEN on Wayland, else
// DESKTOP_STARTUP_ID on X11; empty when neither is set.
std::string launchActivation(const EnvironmentReader& environment);

// What a start with `start`'s command line asks of the running copy, or of
// itself when none runs. A look-up's text is cleaned here and only here
// (cleanLookupText, to the search box's `searchLength` UTF-16 units), so
// that what travels is short whatever the command line held, and what
// arrives goes into the box as it is.
InstanceRequest startInstanceRequest(const StartRequest& start, const std::string& activation,
                                     std::size_t searchLength);

// The request's bytes; nothing, with the reason in `fault`, when a field
// breaks the rules above, the text is given with a verb that takes none,
// or the whole would be too long.
std::optional<std::string> encodeInstanceRequest(const InstanceRequest& request, std::string* fault = nullptr);

// What the bytes received so far on a connection make of a request. Bytes
// after the third line are not read. A request is refused as soon as its
// bytes so far prove it bad, so that a hostile sender is not waited for.
struct InstanceRequestReading {
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    // When Complete.
    InstanceRequest request;
    // When Refused: why, without the bytes themselves.
    std::string fault;
};
InstanceRequestReading readInstanceRequest(std::string_view received);

}  // namespace varkelo

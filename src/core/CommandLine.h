#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varkelo {

// One argument as the program sees it: double quotes only group the
// characters between them and never belong to the argument, so a launcher
// that hands them over unremoved ("/startup") means the same as /startup.
std::string withoutGroupingQuotes(std::string_view argument);

// True when the arguments (the program's own path excluded) are exactly the
// one switch "/startup", compared character for character after the
// grouping quotes are removed.
bool isStartupSwitch(const std::vector<std::string>& arguments);

// The conventional questions a user may ask a program on the command line.
// Like "/startup" they hold only as the one argument, so every other
// command line starts the program as it always did.
enum class InformationRequest { None, Help, Version };
InformationRequest informationRequest(const std::vector<std::string>& arguments);

// The answer to print for `request` (not None).
std::string informationText(InformationRequest request);

// How the program is asked to start when the command line is no question
// (see informationRequest, which is asked first).
struct StartRequest {
    enum class LookupKind { None, Text, Selection };
    // Only the tray icon, as at log-in; never together with a lookup, which
    // shows the window.
    bool startup = false;
    LookupKind lookup = LookupKind::None;
    // What --lookup names, valid UTF-8, its grouping quotes removed as from
    // every argument; uncleaned, as startInstanceRequest cleans it to the
    // search box's limit.
    std::string text;
    // Not empty: the command line is wrong, in words for usageErrorText.
    std::string fault;
};

// `varkelo --lookup TEXT` (or --lookup=TEXT) and `varkelo --lookup-selection`,
// with /startup beside them or not. A command line that names neither keeps
// its old meaning: hidden for the one switch /startup, shown for anything
// else. One that names a lookup must hold nothing else; a missing TEXT, a
// second lookup, a stray argument or a TEXT that is not UTF-8 (refused, since
// a replaced byte would make a headword nobody wrote) are faults.
StartRequest startRequest(const std::vector<std::string>& arguments);

// The lines for standard error when the command line has `fault`; the
// program then ends with status 2.
std::string usageErrorText(std::string_view fault);

// What every start does first, before it needs a display: a question is
// answered on standard output and a wrong command line said on standard
// error, and the status to exit with returned; otherwise nothing is
// returned and `start` is what the command line asks.
std::optional<int> answerBeforeStart(const std::vector<std::string>& arguments, StartRequest& start);

}  // namespace varkelo

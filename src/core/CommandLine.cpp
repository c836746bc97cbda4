#include "core/CommandLine.h"

#include <algorithm>
#include <cstdio>

#include "core/Utf.h"
#include "core/Version.h"

namespace varkelo {
namespace {

constexpr std::string_view kLookup = "--lookup";
constexpr std::string_view kLookupSelection = "--lookup-selection";
constexpr std::string_view kLookupAssigned = "--lookup=";
constexpr std::size_t kShownLength = 40;

// An argument named in a message, safe for a terminal: what is not UTF-8
// shows as U+FFFD, control characters as \xHH, and a long one is cut.
std::string shown(std::string_view argument)
{
    const std::u16string text = utf8ToUtf16(argument);
    std::u16string safe;
    std::size_t pos = 0;
    for (; pos < text.size() && safe.size() < kShownLength; ++pos) {
        const char16_t unit = text[pos];
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(unit));
            safe.append(escape, escape + 4);
        } else {
            safe += unit;
        }
    }
    // utf16ToUtf8 would turn a pair cut in half into U+FFFD; keep it whole.
    if (pos < text.size() && pos > 0 && text[pos - 1] >= 0xD800 && text[pos - 1] <= 0xDBFF)
        safe += text[pos++];
    if (pos < text.size())
        safe += u"...";
    return "'" + utf16ToUtf8(safe) + "'";
}

// The TEXT of a lookup, which must be UTF-8 to mean a word.
std::string lookupTextFault(std::string_view text)
{
    Utf8Fault fault;
    if (decodeUtf8(text, &fault))
        return {};
    return "the text to look up is not UTF-8 (" + fault.reason + " at byte " + std::to_string(fault.offset + 1) + ")";
}

}  // namespace

std::string withoutGroupingQuotes(std::string_view argument)
{
    std::string bare;
    bare.reserve(argument.size());
    std::copy_if(argument.begin(), argument.end(), std::back_inserter(bare), [](char c) { return c != '"'; });
    return bare;
}

bool isStartupSwitch(const std::vector<std::string>& arguments)
{
    return arguments.size() == 1 && withoutGroupingQuotes(arguments.front()) == "/startup";
}

InformationRequest informationRequest(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return InformationRequest::None;
    const std::string argument = withoutGroupingQuotes(arguments.front());
    if (argument == "--help")
        return InformationRequest::Help;
    if (argument == "--version")
        return InformationRequest::Version;
    return InformationRequest::None;
}

std::string informationText(InformationRequest request)
{
    if (request == InformationRequest::Version)
        return std::string("varkelo ") + kVersion + "\n";
    return "usage: varkelo [/startup] [--lookup TEXT | --lookup-selection]\n"
           "A dictionary between English and Pashto that stays in the notification area.\n"
           "\n"
           "  /startup              start with only the tray icon, as at log-in\n"
           "  --lookup TEXT         show the window and look TEXT up, from Pashto to\n"
           "                        English if it holds an Arabic-script letter\n"
           "  --lookup-selection    the same with the text selected in any program,\n"
           "                        else the clipboard's text\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n"
           "\n"
           "A lookup takes the first line of the text without the spaces, quotes and\n"
           "punctuation around it. While a copy runs, that copy does the lookup and this\n"
           "command ends at once.\n";
}

StartRequest startRequest(const std::vector<std::string>& arguments)
{
    StartRequest request;
    bool startupSeen = false;
    std::string stray;
    bool twoLookups = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = withoutGroupingQuotes(arguments[i]);
        StartRequest::LookupKind kind = StartRequest::LookupKind::None;
        if (argument == kLookupSelection) {
            kind = StartRequest::LookupKind::Selection;
        } else if (argument == kLookup) {
            if (i + 1 == arguments.size()) {
                request.fault = "option '--lookup' requires an argument";
                return request;
            }
            kind = StartRequest::LookupKind::Text;
            request.text = withoutGroupingQuotes(arguments[++i]);
        } else if (argument.starts_with(kLookupAssigned)) {
            kind = StartRequest::LookupKind::Text;
            request.text = argument.substr(kLookupAssigned.size());
        } else if (argument == "/startup" && !startupSeen) {
            startupSeen = true;
            continue;
        } else {
            if (stray.empty())
                stray = arguments[i];
            continue;
        }
        twoLookups = twoLookups || request.lookup != StartRequest::LookupKind::None;
        request.lookup = kind;
    }
    if (request.lookup == StartRequest::LookupKind::None)
        return {isStartupSwitch(arguments), StartRequest::LookupKind::None, {}, {}};
    if (twoLookups)
        request.fault = "only one lookup at a time";
    else if (!stray.empty())
        request.fault = "unexpected argument " + shown(stray) + " beside a lookup";
    else if (request.lookup == StartRequest::LookupKind::Text)
        request.fault = lookupTextFault(request.text);
    // The lookup shows the window, so /startup beside it changes nothing.
    return request;
}

std::string usageErrorText(std::string_view fault)
{
    return "varkelo: " + std::string(fault) + "\nTry 'varkelo --help' for more information.\n";
}

std::optional<int> answerBeforeStart(const std::vector<std::string>& arguments, StartRequest& start)
{
    const InformationRequest request = informationRequest(arguments);
    if (request != InformationRequest::None) {
        const bool written = std::fputs(informationText(request).c_str(), stdout) >= 0;
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    start = startRequest(arguments);
    if (!start.fault.empty()) {
        std::fputs(usageErrorText(start.fault).c_str(), stderr);
        return 2;
    }
    return std::nullopt;
}

}  // namespace varkelo

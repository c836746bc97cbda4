#include "core/InstanceRequest.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/LookupText.h"
#include "core/Utf.h"

namespace varkelo {
namespace {

constexpr std::array<std::pair<InstanceVerb, std::string_view>, 4> kVerbs{{
    {InstanceVerb::Show, "show"},
    {InstanceVerb::Startup, "startup"},
    {InstanceVerb::Lookup, "lookup"},
    {InstanceVerb::LookupSelection, "lookup-selection"},
}};
constexpr std::size_t kLongestVerb = 16;
constexpr std::size_t kLines = 3;

std::optional<InstanceVerb> verbNamed(std::string_view name)
{
    for (const auto& [verb, verbName] : kVerbs) {
        if (verbName == name)
            return verb;
    }
    return std::nullopt;
}

bool isControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Empty when `field` is valid UTF-8 free of control characters.
std::string fieldFault(std::string_view name, std::string_view field)
{
    Utf8Fault utf8;
    const std::optional<std::u16string> decoded = decodeUtf8(field, &utf8);
    if (!decoded)
        return std::string(name) + " is not valid UTF-8 (" + utf8.reason + " at byte " + std::to_string(utf8.offset) +
               ")";
    const bool control = std::any_of(decoded->begin(), decoded->end(),
                                     [](char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); });
    return control ? std::string(name) + " holds a control character" : std::string();
}

// Empty when the request's fields may go on the wire together.
std::string requestFault(const InstanceRequest& request)
{
    if (request.verb != InstanceVerb::Lookup && !request.text.empty())
        return "text given with \"" + std::string(instanceVerbName(request.verb)) + "\"";
    if (std::string fault = fieldFault("the text", request.text); !fault.empty())
        return fault;
    return fieldFault("the activation", request.activation);
}

std::string tooLong() { return "longer than " + std::to_string(kMostInstanceRequestBytes) + " bytes"; }

InstanceRequestReading refused(std::string fault)
{
    return {InstanceRequestReading::State::Refused, {}, std::move(fault)};
}

}  // namespace

std::string_view instanceVerbName(InstanceVerb verb)
{
    for (const auto& [each, name] : kVerbs) {
        if (each == verb)
            return name;
    }
    return {};
}

std::string launchActivation(const EnvironmentReader& environment)
{
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        if (std::optional<std::string> value = environment(name); value && !value->empty())
            return *value;
    }
    return {};
}

InstanceRequest startInstanceRequest(const StartRequest& start, const std::string& activation, std::size_t searchLength)
{
    switch (start.lookup) {
    case StartRequest::LookupKind::Text:
        return {InstanceVerb::Lookup, utf16ToUtf8(cleanLookupText(utf8ToUtf16(start.text), searchLength)), activation};
    case StartRequest::LookupKind::Selection: return {InstanceVerb::LookupSelection, {}, activation};
    case StartRequest::LookupKind::None: break;
    }
    return {start.startup ? InstanceVerb::Startup : InstanceVerb::Show, {}, activation};
}

std::optional<std::string> encodeInstanceRequest(const InstanceRequest& request, std::string* fault)
{
    std::string why = requestFault(request);
    const std::string bytes =
        std::string(instanceVerbName(request.verb)) + '\n' + request.text + '\n' + request.activation + '\n';
    if (why.empty() && bytes.size() > kMostInstanceRequestBytes)
        why = tooLong();
    if (why.empty())
        return bytes;
    if (fault)
        *fault = std::move(why);
    return std::nullopt;
}

InstanceRequestReading readInstanceRequest(std::string_view received)
{
    std::array<std::string_view, kLines> lines;
    std::size_t complete = 0;
    std::size_t start = 0;
    while (complete < kLines) {
        const std::size_t end = received.find('\n', start);
        const std::string_view line = received.substr(start, end == std::string_view::npos ? end : end - start);
        // Checked as it comes: bytes that no request of ours holds end it at once.
        if (std::any_of(line.begin(), line.end(), [](char c) { return isControlByte(static_cast<unsigned char>(c)); }))
            return refused("a control character");
        if (complete == 0 && (line.size() > kLongestVerb || (end != std::string_view::npos && !verbNamed(line))))
            return refused("an unknown verb");
        if (end == std::string_view::npos || end >= kMostInstanceRequestBytes)
            break;
        lines[complete++] = line;
        start = end + 1;
    }
    if (complete < kLines)
        return received.size() >= kMostInstanceRequestBytes ? refused(tooLong()) : InstanceRequestReading{};
    InstanceRequest request{*verbNamed(lines[0]), std::string(lines[1]), std::string(lines[2])};
    if (std::string fault = requestFault(request); !fault.empty())
        return refused(std::move(fault));
    return {InstanceRequestReading::State::Complete, std::move(request), {}};
}

}  // namespace varkelo

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/InstanceRequest.h"

using namespace varkelo;

namespace {

const std::string kPashto = "\xD9\xBE\xDA\x9A\xD8\xAA\xD9\x88";  // پښتو
// Bytes for an encoded request of exactly `size` bytes: a lookup padded with 'a'.
InstanceRequest lookupOfSize(std::size_t size)
{
    return {InstanceVerb::Lookup, std::string(size - std::string("lookup\n\n\n").size(), 'a'), {}};
}

}  // namespace

class RoundTrip : public testing::TestWithParam<InstanceRequest> {};

TEST_P(RoundTrip, IsReadBackAsSentAndNotBeforeItsLastByte)
{
    const std::optional<std::string> bytes = encodeInstanceRequest(GetParam());
    ASSERT_TRUE(bytes);
    const InstanceRequestReading whole = readInstanceRequest(*bytes);
    ASSERT_EQ(whole.state, InstanceRequestReading::State::Complete) << whole.fault;
    EXPECT_EQ(whole.request, GetParam());
    // A request comes in pieces, a multi-byte character cut included.
    for (std::size_t size = 0; size < bytes->size(); ++size)
        EXPECT_EQ(readInstanceRequest(bytes->substr(0, size)).state, InstanceRequestReading::State::Incomplete)
            << "after " << size << " bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RoundTrip,
    testing::Values(InstanceRequest{InstanceVerb::Show, "", ""}, InstanceRequest{InstanceVerb::Startup, "", ""},
                    InstanceRequest{InstanceVerb::Lookup, "well", ""},
                    InstanceRequest{InstanceVerb::Lookup, kPashto + " " + kPashto, "kwin-4f1c2a"},
                    InstanceRequest{InstanceVerb::Lookup, "", "gnome-shell/Terminal/4211-0-host_TIME1234"},
                    InstanceRequest{InstanceVerb::LookupSelection, "", "openbox-1-host_TIME98"},
                    lookupOfSize(kMostInstanceRequestBytes)));

TEST(InstanceRequest, TheWireFormIsThreeLines)
{
    EXPECT_EQ(encodeInstanceRequest({InstanceVerb::LookupSelection, "", "id"}), "lookup-selection\n\nid\n");
    EXPECT_EQ(encodeInstanceRequest({InstanceVerb::Lookup, "a b", ""}), "lookup\na b\n\n");
}

TEST(InstanceRequest, BytesAfterTheThirdLineAreNotRead)
{
    const InstanceRequestReading reading = readInstanceRequest("show\n\n\n\x01\xFFgarbage");
    EXPECT_EQ(reading.state, InstanceRequestReading::State::Complete);
    EXPECT_EQ(reading.request, (InstanceRequest{InstanceVerb::Show, "", ""}));
}

struct Unsendable {
    const char* name;
    InstanceRequest request;
    std::string fault;
};

void PrintTo(const Unsendable& unsendable, std::ostream* out) { *out << unsendable.name; }

class EncodingRefuses : public testing::TestWithParam<Unsendable> {};

TEST_P(EncodingRefuses, WithTheReason)
{
    std::string fault;
    EXPECT_FALSE(encodeInstanceRequest(GetParam().request, &fault));
    EXPECT_EQ(fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, EncodingRefuses,
    testing::Values(
        Unsendable{"line end", {InstanceVerb::Lookup, "one\ntwo", ""}, "the text holds a control character"},
        Unsendable{"NUL", {InstanceVerb::Lookup, std::string("a\0b", 3), ""}, "the text holds a control character"},
        Unsendable{"C1 control", {InstanceVerb::Lookup, "a\xC2\x85", ""}, "the text holds a control character"},
        Unsendable{"tab in the token", {InstanceVerb::Show, "", "a\tb"}, "the activation holds a control character"},
        Unsendable{"invalid UTF-8",
                   {InstanceVerb::Lookup, "ab\xFF", ""},
                   "the text is not valid UTF-8 (invalid lead byte at byte 2)"},
        Unsendable{"encoded surrogate",
                   {InstanceVerb::Show, "", "\xED\xA0\x80"},
                   "the activation is not valid UTF-8 (encoded surrogate at byte 0)"},
        Unsendable{"text with show", {InstanceVerb::Show, "well", ""}, "text given with \"show\""},
        Unsendable{"text with the selection",
                   {InstanceVerb::LookupSelection, "x", ""},
                   "text given with \"lookup-selection\""},
        Unsendable{"one byte too long", lookupOfSize(kMostInstanceRequestBytes + 1), "longer than 4096 bytes"}),
    [](const testing::TestParamInfo<Unsendable>& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

struct Hostile {
    const char* name;
    std::string bytes;
    std::string fault;
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

class ReadingRefuses : public testing::TestWithParam<Hostile> {};

TEST_P(ReadingRefuses, WithTheReason)
{
    const InstanceRequestReading reading = readInstanceRequest(GetParam().bytes);
    EXPECT_EQ(reading.state, InstanceRequestReading::State::Refused);
    EXPECT_EQ(reading.fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReadingRefuses,
    testing::Values(
        Hostile{"unknown verb", "open\n\n\n", "an unknown verb"}, Hostile{"empty verb", "\n\n\n", "an unknown verb"},
        Hostile{"verb in capitals", "SHOW\n\n\n", "an unknown verb"},
        // Known at once, without waiting for the rest.
        Hostile{"unknown verb alone", "open\n", "an unknown verb"},
        Hostile{"long first line unfinished", std::string(17, 'x'), "an unknown verb"},
        Hostile{"NUL in the text", std::string("lookup\na\0b\n\n", 12), "a control character"},
        Hostile{"NUL unfinished", std::string("lookup\na\0", 9), "a control character"},
        Hostile{"carriage return", "show\r\n\n\n", "a control character"},
        Hostile{"DEL", "lookup\n\x7F\n\n", "a control character"},
        Hostile{"C1 control",
                "lookup\n\xC2\x9B"
                "1m\n\n",
                "the text holds a control character"},
        Hostile{"invalid UTF-8", "lookup\n\xC0\xAF\n\n", "the text is not valid UTF-8 (invalid lead byte at byte 0)"},
        Hostile{"cut character at the line end", "lookup\n\xD9\n\n",
                "the text is not valid UTF-8 (truncated multi-byte sequence at byte 0)"},
        Hostile{"invalid token", "show\n\n\xF8\x88\x80\x80\x80\n",
                "the activation is not valid UTF-8 (invalid lead byte at byte 0)"},
        Hostile{"text with startup", "startup\nwell\n\n", "text given with \"startup\""},
        Hostile{"oversize unfinished", "lookup\n" + std::string(kMostInstanceRequestBytes, 'a'),
                "longer than 4096 bytes"},
        Hostile{"oversize finished", "lookup\n" + std::string(kMostInstanceRequestBytes, 'a') + "\n\n",
                "longer than 4096 bytes"},
        Hostile{"one line too many bytes", "lookup\n" + std::string(kMostInstanceRequestBytes - 8, 'a') + "\n\n",
                "longer than 4096 bytes"}),
    [](const testing::TestParamInfo<Hostile>& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(InstanceRequest, TheWaylandTokenComesBeforeTheStartupId)
{
    struct Case {
        std::optional<std::string> token;
        std::optional<std::string> startupId;
        std::string activation;
    };
    const Case cases[] = {
        {"kwin-1", "host_TIME5", "kwin-1"},
        {std::nullopt, "host_TIME5", "host_TIME5"},
        {"", "host_TIME5", "host_TIME5"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& each : cases) {
        const auto environment = [&each](const char* name) {
            return std::string(name) == "XDG_ACTIVATION_TOKEN" ? each.token
                   : std::string(name) == "DESKTOP_STARTUP_ID" ? each.startupId
                                                               : std::nullopt;
        };
        EXPECT_EQ(launchActivation(environment), each.activation);
    }
}

namespace {

constexpr std::size_t kBox = 30;

struct Start {
    const char* name;
    bool startup;
    StartRequest::LookupKind lookup;
    std::string text;
    InstanceVerb verb;
    std::string sent;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class StartInstanceRequests : public testing::TestWithParam<Start> {};

// What a second start sends is cleaned once, here, and always a request the wire takes.
TEST_P(StartInstanceRequests, TravelCleaned)
{
    StartRequest start;
    start.startup = GetParam().startup;
    start.lookup = GetParam().lookup;
    start.text = GetParam().text;
    const InstanceRequest request = startInstanceRequest(start, "startup_TIME42", kBox);
    EXPECT_EQ(request.verb, GetParam().verb);
    EXPECT_EQ(request.text, GetParam().sent);
    EXPECT_EQ(request.activation, "startup_TIME42");
    EXPECT_TRUE(encodeInstanceRequest(request).has_value());
}

using Kind = StartRequest::LookupKind;

INSTANTIATE_TEST_SUITE_P(
    Starts, StartInstanceRequests,
    testing::Values(Start{"PlainStart", false, Kind::None, "", InstanceVerb::Show, ""},
                    Start{"LogInStart", true, Kind::None, "", InstanceVerb::Startup, ""},
                    Start{"TextCleaned", false, Kind::Text, " \"tea\".\nx", InstanceVerb::Lookup, "tea"},
                    Start{"ControlCharacters", false, Kind::Text,
                          std::string("a\x01\x7F"
                                      "b\0c",
                                      6),
                          InstanceVerb::Lookup, "a  b c"},
                    Start{"PashtoKeptWhole", false, Kind::Text, "\xC2\xAB" + kPashto + "\xC2\xBB", InstanceVerb::Lookup,
                          kPashto},
                    Start{"AMebibyteCutToTheBox", false, Kind::Text, std::string(1 << 20, 'w'), InstanceVerb::Lookup,
                          std::string(kBox, 'w')},
                    Start{"NothingLeft", false, Kind::Text, " \xE2\x80\x8F... ", InstanceVerb::Lookup, ""},
                    Start{"InvalidUtf8Replaced", false, Kind::Text, "a\xFF", InstanceVerb::Lookup, "a\xEF\xBF\xBD"},
                    Start{"Selection", false, Kind::Selection, "", InstanceVerb::LookupSelection, ""}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "pack/ReadAhead.h"

namespace varkelo::pack {
namespace {

// What the sink was handed, in one list, so that the order across kinds shows.
class LoggingSink : public EntrySink {
public:
    void entry(const SourceEntry& entry) override { log.push_back("entry " + entry.headword + " " + entry.senses.at(0)); }
    void skipped(const std::string& place, const std::string& reason) override
    {
        log.push_back("skipped " + place + " " + reason);
    }
    void progress(std::uint64_t done, std::uint64_t total) override
    {
        log.push_back("progress " + std::to_string(done) + "/" + std::to_string(total));
    }
    std::vector<std::string> log;
};

// A source far longer than the queue holds, so the reader must wait for
// the builder, with a skip and progress among its entries.
void giveMany(EntrySink& sink, int count)
{
    for (int i = 0; i < count; ++i) {
        const auto n = std::to_string(i);
        if (i % 7 == 3)
            sink.skipped("f:" + n, "why " + n);
        else
            sink.entry({"w" + n, {"s" + n}, Language::Unknown, "f:" + n});
        if (i % 1000 == 999)
            sink.progress(static_cast<std::uint64_t>(i + 1), static_cast<std::uint64_t>(count));
    }
}

TEST(ReadAheadTest, HandsOnEverythingInTheOrderGiven)
{
    constexpr int kCount = 20000;
    LoggingSink direct;
    giveMany(direct, kCount);
    LoggingSink ahead;
    ReadAhead::run([](EntrySink& sink) { giveMany(sink, kCount); }, ahead);
    EXPECT_EQ(ahead.log, direct.log);
}

// A reader's fault comes after all it gave before it, with its own message,
// for any count given before: none, within the first batch, and over many.
TEST(ReadAheadTest, ThrowsTheReadersFaultAfterWhatItGave)
{
    for (const int given : {0, 5, 3000}) {
        LoggingSink sink;
        try {
            ReadAhead::run(
                [&](EntrySink& reader) {
                    giveMany(reader, given);
                    throw SourceError("words.index:9: not \"headword TAB offset TAB length\"");
                },
                sink);
            ADD_FAILURE() << "no fault thrown after " << given;
        } catch (const SourceError& error) {
            EXPECT_STREQ(error.what(), "words.index:9: not \"headword TAB offset TAB length\"");
        }
        LoggingSink direct;
        giveMany(direct, given);
        EXPECT_EQ(sink.log, direct.log) << given;
    }
}

// A sink that fails stops the reader, even one that handles faults of its
// own, and its fault is the one thrown; the reader's thread has ended by then.
TEST(ReadAheadTest, AFailingSinkStopsTheReader)
{
    class FailingSink : public EntrySink {
    public:
        void entry(const SourceEntry&) override
        {
            if (++taken == 10)
                throw std::runtime_error("out of room");
        }
        void skipped(const std::string&, const std::string&) override {}
        int taken = 0;
    } sink;
    constexpr int kEndless = 10'000'000;
    std::atomic<int> given = 0;
    std::atomic<bool> readerEnded = false;
    try {
        ReadAhead::run(
            [&](EntrySink& reader) {
                for (; given < kEndless; ++given) {
                    try {
                        reader.entry({"w", {"s"}, Language::Unknown, "f:1"});
                    } catch (const std::exception&) {
                        ADD_FAILURE() << "the reader's own handler caught the stop";
                    }
                }
                readerEnded = true;
            },
            sink);
        ADD_FAILURE() << "no fault thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "out of room");
    }
    EXPECT_EQ(sink.taken, 10);
    EXPECT_LT(given.load(), kEndless);
    EXPECT_FALSE(readerEnded.load());
}

}  // namespace
}  // namespace varkelo::pack

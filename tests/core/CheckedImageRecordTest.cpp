#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/DictionaryImageFormat.h"
#include "core/DictionaryImageWriter.h"
#include "core/DictionaryLoader.h"
#include "core/MappedFile.h"
#include "core/PathText.h"
#include "ScratchFolder.h"

using namespace varkelo;
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

std::string imageOf(std::u16string headword) { return writeDictionaryImage({{std::move(headword)}, {u"x"}, {}, {}}); }

// The same image with one text byte flipped: same size, checksum wrong.
std::string damaged(std::string image)
{
    image.back() ^= 1;
    return image;
}

std::int64_t changeTimeOf(const fs::path& path)
{
    std::error_code error;
    const auto file = MappedFile::open(path, error);
    return file && file->identity() ? file->identity()->changedNs : 0;
}

// Rewrites the file where it is, until its change time shows it: the
// clock behind change times ticks in milliseconds at worst.
bool rewriteInPlace(const fs::path& path, const std::string& bytes)
{
    const std::int64_t before = changeTimeOf(path);
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
        if (changeTimeOf(path) != before)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// An image file and a record of checked files in a scratch folder, and a
// clock `skew_` ahead of the system's: ahead by seconds, the files look
// written long before they are loaded; at zero, just now.
class CheckedRecord : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder_ / "cache");
        record_ = folder_ / "cache" / "varkelo" / "checked-dictionaries";
        image_ = folder_ / "own.vkd";
        write(image_, imageOf(u"Own"));
        const std::string builtIn = imageOf(u"Built");
        builtIn_.resize((builtIn.size() + 7) / 8);
        std::memcpy(builtIn_.data(), builtIn.data(), builtIn.size());
        builtInBytes_ = builtIn.size();
    }
    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    LoadedDictionary load(const fs::path& path, const fs::path& record)
    {
        return loadDictionary({{path, true}}, {reinterpret_cast<const std::byte*>(builtIn_.data()), builtInBytes_},
                              CheckedImageRecord(record, [this] { return CheckedImageRecord::systemNow() + skew_; }));
    }
    LoadedDictionary load(const fs::path& path) { return load(path, record_); }
    LoadedDictionary load() { return load(image_); }

    test::ScratchFolder scratch_{"checked-record"};
    fs::path folder_ = scratch_.path();
    fs::path record_;
    fs::path image_;
    std::int64_t skew_ = 10 * kSecond;
    std::vector<std::uint64_t> builtIn_;
    std::size_t builtInBytes_ = 0;
};

TEST_F(CheckedRecord, FirstLoadChecksInFullThenTheUnchangedFileIsVouchedFor)
{
    const auto first = load();
    EXPECT_EQ(first.fault, "");
    EXPECT_TRUE(first.checkedInFull);
    ASSERT_TRUE(fs::exists(record_));
#ifndef _WIN32
    EXPECT_EQ(fs::status(record_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(record_.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
    for (int again = 0; again < 2; ++again) {
        const auto later = load();
        EXPECT_EQ(later.fault, "");
        EXPECT_FALSE(later.checkedInFull);
        EXPECT_EQ(later.file, image_);
        EXPECT_EQ(later.image.eword()[0], u"Own");
    }
}

struct Change {
    const char* name;
    bool (*apply)(const fs::path& image, const std::string& bytes);
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class ChangedFile : public CheckedRecord, public testing::WithParamInterface<Change> {};

// A damaged file of the same size, whether written over or moved in, is
// checked in full again and refused; a sound one is taken up in full.
TEST_P(ChangedFile, IsCheckedInFullAgain)
{
    ASSERT_TRUE(load().checkedInFull);
    if (!GetParam().apply(image_, damaged(imageOf(u"Own"))))
        GTEST_SKIP() << "the file system's change times did not move within 50 ms";
    const auto refused = load();
    EXPECT_NE(refused.fault.find("checksum"), std::string::npos) << refused.fault;
    EXPECT_EQ(refused.image.eword()[0], u"Built");

    ASSERT_TRUE(GetParam().apply(image_, imageOf(u"New")));
    const auto taken = load();
    EXPECT_EQ(taken.fault, "");
    EXPECT_TRUE(taken.checkedInFull);
    EXPECT_EQ(taken.image.eword()[0], u"New");
}

INSTANTIATE_TEST_SUITE_P(Ways, ChangedFile,
                         testing::Values(Change{"WrittenInPlace", &rewriteInPlace},
                                         Change{"ReplacedByRename",
                                                [](const fs::path& image, const std::string& bytes) {
                                                    const fs::path other = image.parent_path() / "other.vkd";
                                                    std::ofstream(other, std::ios::binary) << bytes;
                                                    fs::rename(other, image);
                                                    return true;
                                                }}),
                         [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Checked within two seconds of its last change, a file could still change
// within the same tick of the change time: the record is never trusted, and
// a change made at once is found.
TEST_F(CheckedRecord, FileCheckedRightAfterAChangeIsCheckedInFullAgain)
{
    skew_ = 0;
    ASSERT_TRUE(load().checkedInFull);
    EXPECT_TRUE(load().checkedInFull);
    std::fstream(image_, std::ios::binary | std::ios::in | std::ios::out) << damaged(imageOf(u"Own"));
    const auto refused = load();
    EXPECT_NE(refused.fault.find("checksum"), std::string::npos) << refused.fault;

    // Seen again long after its last change, it is remembered for good.
    write(image_, imageOf(u"Own"));
    ASSERT_TRUE(load().checkedInFull);
    skew_ = 3 * kSecond;
    EXPECT_TRUE(load().checkedInFull);
    EXPECT_FALSE(load().checkedInFull);
}

// A record that cannot be read is as none: the file is checked in full and
// the record made anew, which then vouches for it.
TEST_F(CheckedRecord, CorruptRecordIsIgnoredAndRewritten)
{
    const std::string path = utf8OfPath(image_);
    const std::vector<std::string> records = {
        "",
        "\x01\xFF garbage",
        "varkelo checked dictionaries 2\n",
        "varkelo checked dictionaries 1\nnot a line\n",
        "varkelo checked dictionaries 1\n1 2 3\n",
        "varkelo checked dictionaries 1\nzz 1 1 1 1 1 1 " + path + "\n",
        "varkelo checked dictionaries 1\n1 1 1 1 1 1 1 relative.vkd\n",
    };
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        fs::create_directories(record_.parent_path());
        write(record_, record);
        const auto first = load();
        EXPECT_EQ(first.fault, "");
        EXPECT_TRUE(first.checkedInFull);
        EXPECT_FALSE(load().checkedInFull);
    }
    fs::remove(record_);
    fs::create_directory(record_);
    EXPECT_TRUE(load().checkedInFull);
    EXPECT_EQ(load().fault, "");
}

// The record vouches for a file unchanged since its check, not for what
// would read outside it: a file it names with entries beyond the text is
// still refused.
TEST_F(CheckedRecord, VouchedFileIsStillBounded)
{
    std::string image = imageOf(u"Own");
    std::uint32_t offsets = 0;
    std::memcpy(&offsets, image.data() + image::kOffsetsAt, 4);
    const std::uint32_t past = 0x7FFFFFFF;
    std::memcpy(image.data() + offsets + 4, &past, 4);
    write(image_, image);
    std::error_code error;
    const auto file = MappedFile::open(image_, error);
    ASSERT_TRUE(file && file->identity());
    const FileIdentity& id = *file->identity();
    fs::create_directories(record_.parent_path());
    std::ostringstream record;
    record << "varkelo checked dictionaries 1\n"
           << std::hex << *image::declaredChecksum(file->bytes()) << std::dec << ' ' << id.device << ' ' << id.inode
           << ' ' << id.size << ' ' << id.modifiedNs << ' ' << id.changedNs << ' ' << id.changedNs + 5 * kSecond << ' '
           << utf8OfPath(image_) << '\n';
    write(record_, record.str());
    const auto refused = load();
    EXPECT_FALSE(refused.checkedInFull);
    EXPECT_NE(refused.fault.find("eword: entry 1 lies outside the text"), std::string::npos) << refused.fault;
}

// Without a place for the record the program loads as ever, in full each time.
TEST_F(CheckedRecord, UnwritableRecordFolderStillLoads)
{
    write(folder_ / "blocker", "a file where the folder would be");
    for (int again = 0; again < 2; ++again) {
        const auto loaded = load(image_, folder_ / "blocker" / "varkelo" / "checked-dictionaries");
        EXPECT_EQ(loaded.fault, "");
        EXPECT_TRUE(loaded.checkedInFull);
        EXPECT_EQ(loaded.image.eword()[0], u"Own");
    }
    const auto unrecorded =
        loadDictionary({{image_, true}}, {reinterpret_cast<const std::byte*>(builtIn_.data()), builtInBytes_});
    EXPECT_TRUE(unrecorded.checkedInFull);
}

// The record keeps the files checked last; the oldest is forgotten.
TEST_F(CheckedRecord, KeepsTheLastFilesChecked)
{
    std::vector<fs::path> images;
    for (std::size_t i = 0; i <= CheckedImageRecord::kKept; ++i) {
        images.push_back(folder_ / ("image-" + std::to_string(i) + ".vkd"));
        write(images.back(), imageOf(u"Own"));
        ASSERT_TRUE(load(images.back()).checkedInFull);
    }
    EXPECT_TRUE(load(images.front()).checkedInFull);
    for (std::size_t i = 2; i < images.size(); ++i)
        EXPECT_FALSE(load(images[i]).checkedInFull) << i;
}

struct RecordPlace {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string expected;
};

void PrintTo(const RecordPlace& place, std::ostream* out) { *out << place.name; }

class RecordFile : public testing::TestWithParam<RecordPlace> {};

TEST_P(RecordFile, LiesInTheUsersCache)
{
    const auto environment = [&](const char* name) -> std::optional<std::string> {
        const auto found = GetParam().environment.find(name);
        return found == GetParam().environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(checkedImageRecordFile(XdgFolders::of(environment)).generic_string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Places, RecordFile,
                         testing::Values(
#ifdef _WIN32
                             RecordPlace{
                                 "LocalApplicationData",
                                 {{"LOCALAPPDATA", "C:\\Users\\u\\AppData\\Local"}, {"XDG_CACHE_HOME", "C:\\c"}},
                                 "C:/Users/u/AppData/Local/varkelo/checked-dictionaries"},
                             RecordPlace{"RelativeIgnored", {{"LOCALAPPDATA", "local"}}, ""}
#else
        RecordPlace{"CacheHome", {{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/c/varkelo/checked-dictionaries"},
        RecordPlace{"HomeDefault", {{"XDG_CACHE_HOME", ""}, {"HOME", "/h"}}, "/h/.cache/varkelo/checked-dictionaries"},
        RecordPlace{"RelativeMeansTheDefault",
                    {{"XDG_CACHE_HOME", "cache"}, {"HOME", "/h"}},
                    "/h/.cache/varkelo/checked-dictionaries"},
        RecordPlace{"NoHome", {}, ""}
#endif
                             ),
                         [](const testing::TestParamInfo<RecordPlace>& info) { return std::string(info.param.name); });

}  // namespace

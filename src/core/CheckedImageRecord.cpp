#include "core/CheckedImageRecord.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "core/AtomicFile.h"
#include "core/PathText.h"

namespace varkelo {
namespace {

constexpr std::string_view kFirstLine = "varkelo checked dictionaries 1";

// Reads one number and the space after it from the front of `line`.
template <typename Number>
bool take(std::string_view& line, Number& value, int base = 10)
{
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, base);
    if (error != std::errc() || end == line.data() || end == line.data() + line.size() || *end != ' ')
        return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
    return true;
}

bool parse(std::string_view line, CheckedImage& image)
{
    FileIdentity& identity = image.identity;
    if (!take(line, image.checksum, 16) || !take(line, identity.device) || !take(line, identity.inode) ||
        !take(line, identity.size) || !take(line, identity.modifiedNs) || !take(line, identity.changedNs) ||
        !take(line, image.openedAtNs))
        return false;
    image.path = pathFromUtf8(line);
    return image.path.is_absolute();
}

std::string lineOf(const CheckedImage& image)
{
    std::ostringstream line;
    const FileIdentity& identity = image.identity;
    line << std::hex << image.checksum << std::dec << ' ' << identity.device << ' ' << identity.inode << ' '
         << identity.size << ' ' << identity.modifiedNs << ' ' << identity.changedNs << ' ' << image.openedAtNs << ' '
         << utf8OfPath(image.path) << '\n';
    return line.str();
}

}  // namespace

CheckedImageRecord::CheckedImageRecord() : now_(systemNow) {}

CheckedImageRecord::CheckedImageRecord(std::filesystem::path file, Clock now)
    : file_(std::move(file)), now_(std::move(now))
{
}

std::int64_t CheckedImageRecord::systemNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool CheckedImageRecord::vouchesFor(const CheckedImage& image) const
{
    for (const CheckedImage& known : read()) {
        if (known.path == image.path)
            return known.identity == image.identity && known.checksum == image.checksum &&
                   known.openedAtNs >= std::numeric_limits<std::int64_t>::min() + kRacyNs &&
                   known.identity.changedNs <= known.openedAtNs - kRacyNs;
    }
    return false;
}

std::vector<CheckedImage> CheckedImageRecord::read() const
{
    if (file_.empty())
        return {};
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine)
        return {};
    std::vector<CheckedImage> images;
    while (std::getline(in, line)) {
        CheckedImage image;
        if (!parse(line, image) || images.size() == kKept)
            return {};
        images.push_back(image);
    }
    return in.bad() ? std::vector<CheckedImage>{} : images;
}

void CheckedImageRecord::remember(const CheckedImage& image) const
{
    const std::string path = utf8OfPath(image.path);
    if (file_.empty() || !image.path.is_absolute() || path.find_first_of("\r\n") != std::string::npos)
        return;
    std::vector<CheckedImage> images = read();
    std::erase_if(images, [&](const CheckedImage& known) { return known.path == image.path; });
    images.push_back(image);
    if (images.size() > kKept)
        images.erase(images.begin(), images.end() - kKept);

    std::string text = std::string(kFirstLine) + '\n';
    for (const CheckedImage& kept : images)
        text += lineOf(kept);
    // The folder is made the user's alone when it is made; one already there is left as the user has it.
    std::error_code error;
    const std::filesystem::path folder = file_.parent_path();
    std::filesystem::create_directories(folder.parent_path(), error);
    if (std::filesystem::create_directory(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    std::string fault;
    writeFileAtomically(file_, text, fault, FileReaders::OwnerOnly);
}

}  // namespace varkelo

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/DictionaryImageWriter.h"
#include "core/ImageWordList.h"
#include "core/WordList.h"

namespace varkelo {

// The dictionary as the program and the lookup tool hold it: a read-only
// image (written by varkelo-pack) whose four lists and search index are read
// where they lie, in the program's own data or in a mapped file. Copies
// share the image.
class DictionaryImage {
public:
    // How much of an image to check before use.
    enum class Check {
        Layout,      // header and the place of every part, not each entry's: only for the image
                     // built into the program, for reading an entry could leave any other
        Bounds,      // also every offset and index entry within its bounds: for a file already
                     // checked in full and unchanged since, so that no read leaves the image
        Everything,  // also the checksum, every character and the index's order: for files
    };

    // A dictionary without entries.
    DictionaryImage() = default;
    // An image made in memory from word lists and their forms, for tests and tools.
    DictionaryImage(const Dictionary& dictionary, const ImageForms& forms = {});  // NOLINT: converting on purpose

    // Reads `bytes` as an image, kept alive by `keeper`; on a fault gives
    // nothing and says in `fault` what is wrong. Never reads outside `bytes`.
    static std::optional<DictionaryImage> open(std::span<const std::byte> bytes, std::shared_ptr<const void> keeper,
                                               Check check, std::string& fault);

    const ImageWordList& eword() const { return eword_; }  // English headwords
    const ImageWordList& pmean() const { return pmean_; }  // their Pashto meanings
    const ImageWordList& pword() const { return pword_; }  // Pashto headwords
    const ImageWordList& emean() const { return emean_; }  // their English meanings

private:
    std::shared_ptr<const void> keeper_;
    ImageWordList eword_;
    ImageWordList pmean_;
    ImageWordList pword_;
    ImageWordList emean_;
};

}  // namespace varkelo

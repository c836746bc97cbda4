#pragma once

#include <QObject>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/DictionaryLoader.h"
#include "platform/dictionary/DictionaryWatch.h"

namespace varkelo {

class TForm1;

// Keeps the main window on the dictionary a fresh start would load now:
// when a dictionary file appears, changes or goes, the files are loaded
// again, each checked in full, and the window switches to the result. A
// file that cannot be used is refused with a warning, once for as long as
// it stays as it is, and the window keeps the dictionary it has.
class DictionarySwitcher : public QObject {
    Q_OBJECT
public:
    // `atStart` is what the program loaded and has already warned of.
    DictionarySwitcher(TForm1& form, std::vector<DictionaryCandidate> candidates, std::span<const std::byte> builtIn,
                       const LoadedDictionary& atStart);

private:
    void reload();

    TForm1& form_;
    const std::vector<DictionaryCandidate> candidates_;
    const std::span<const std::byte> builtIn_;
    const CheckedImageRecord checked_;
    DictionaryWatch* watch_;
    // The fault last warned of and the file it was found in, as it was then.
    std::string warnedFault_;
    FileStamp warnedFile_;
};

}  // namespace varkelo

#pragma once

#include <QObject>

#include <optional>
#include <string>

#include "core/FileIdentity.h"
#include "core/UserDictionary.h"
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
    DictionarySwitcher(TForm1& form, UserDictionary dictionary, const LoadedDictionary& atStart);

private:
    void reload();

    TForm1& form_;
    const UserDictionary dictionary_;
    DictionaryWatch* watch_;
    // The fault last warned of and the file it was found in, as it was then.
    std::string warnedFault_;
    std::optional<FileIdentity> warnedFile_;
};

}  // namespace varkelo

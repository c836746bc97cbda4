#include "app/DeferredStart.h"

#include <utility>

#include "platform/hotkey/ShortcutSettings.h"
#include "app/AfterFirstFrame.h"
#include "app/DictionarySwitcher.h"
#include "app/LookupRequests.h"
#include "app/Unit1.h"

namespace varkelo {

DeferredStart::DeferredStart(TForm1& form, UserDictionary dictionary, LoadedDictionary atStart, LookupRequests& lookups)
    : QObject(&form), form_(form), dictionary_(std::move(dictionary)), atStart_(std::move(atStart)), lookups_(lookups)
{
    new AfterFirstFrame(form_, [this] { begin(); });
}

void DeferredStart::begin()
{
    dictionary_.record(atStart_);
    // A dictionary installed, replaced or removed while the program runs is taken up at once.
    new DictionarySwitcher(form_, dictionary_, atStart_);
    lookups_.ListenForShortcut(ShortcutSettings::lookUpSelection());
    emit finished();
}

}  // namespace varkelo

#include "app/DeferredStart.h"

#include <QEvent>
#include <QTimer>

#include <utility>

#include "platform/hotkey/ShortcutSettings.h"
#include "app/DictionarySwitcher.h"
#include "app/LookupRequests.h"
#include "app/Unit1.h"

namespace varkelo {
namespace {

// A window mapped where it is never exposed (another workspace) paints
// late or not at all; the work does not wait longer than this for it.
constexpr int kLatestMs = 1000;

}  // namespace

DeferredStart::DeferredStart(TForm1& form, UserDictionary dictionary, LoadedDictionary atStart, LookupRequests& lookups)
    : QObject(&form), form_(form), dictionary_(std::move(dictionary)), atStart_(std::move(atStart)), lookups_(lookups)
{
    if (form_.isVisible() && !form_.isMinimized()) {
        form_.installEventFilter(this);
        QTimer::singleShot(kLatestMs, this, &DeferredStart::begin);
    } else {
        beginSoon();
    }
}

// The window's own paint comes before its children's, and the frame
// reaches the screen when they are done: a zero timer runs after all that.
bool DeferredStart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form_ && event->type() == QEvent::Paint) {
        form_.removeEventFilter(this);
        beginSoon();
    }
    return QObject::eventFilter(watched, event);
}

void DeferredStart::beginSoon() { QTimer::singleShot(0, this, &DeferredStart::begin); }

void DeferredStart::begin()
{
    if (begun_)
        return;
    begun_ = true;
    form_.removeEventFilter(this);
    dictionary_.record(atStart_);
    // A dictionary installed, replaced or removed while the program runs is taken up at once.
    new DictionarySwitcher(form_, dictionary_, atStart_);
    lookups_.ListenForShortcut(ShortcutSettings::lookUpSelection());
    emit finished();
}

}  // namespace varkelo

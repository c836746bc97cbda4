#pragma once

#include <QObject>

#include "core/UserDictionary.h"

class QEvent;

namespace varkelo {

class LookupRequests;
class TForm1;

// What a start does that the window's first frame does not need: writing
// the record of a dictionary file checked in full, watching the dictionary
// files, reading the shortcut's setting and asking the desktop for the
// shortcut (key grabs, portal and bus calls). It begins on the event loop's
// turn after the window's first paint, so the frame is on screen first; a
// window that starts hidden (a log-in start into the notification area)
// lets it begin on the loop's first turn. Typing meanwhile works as ever:
// none of it touches the search.
class DeferredStart final : public QObject {
    Q_OBJECT
public:
    // `atStart` is what the window was given (its image moved out): its
    // fault was warned of, and its unrecorded file is still to be remembered.
    DeferredStart(TForm1& form, UserDictionary dictionary, LoadedDictionary atStart, LookupRequests& lookups);

signals:
    // Everything above has been begun (the portal may still answer later).
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beginSoon();
    void begin();

    TForm1& form_;
    const UserDictionary dictionary_;
    LoadedDictionary atStart_;
    LookupRequests& lookups_;
    bool begun_ = false;
};

}  // namespace varkelo

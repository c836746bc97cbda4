#pragma once

#include <QObject>

#include "core/UserDictionary.h"

namespace varkelo {

class LookupRequests;
class TForm1;

// What a start does that the window's first frame does not need: writing
// the record of a dictionary file checked in full, watching the dictionary
// files, reading the shortcut's setting and asking the desktop for the
// shortcut (key grabs, portal and bus calls). It begins once the window's
// first frame is out (AfterFirstFrame). Typing meanwhile works as ever:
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

private:
    void begin();

    TForm1& form_;
    const UserDictionary dictionary_;
    LoadedDictionary atStart_;
    LookupRequests& lookups_;
};

}  // namespace varkelo

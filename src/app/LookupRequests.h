#pragma once

#include <QObject>
#include <QString>

#include <string>

#include "core/InstanceRequest.h"

class QKeySequence;

namespace varkelo {

class GlobalShortcut;
class SelectionText;
class TForm1;

// Takes the requests that reach the main window from outside it: those of a
// later start of the program (or this start's own command line) and the
// global shortcut's presses, which look up the selection.
class LookupRequests final : public QObject {
    Q_OBJECT
public:
    explicit LookupRequests(TForm1& window);

    // Listens for `sequence` desktop-wide; an empty one turns it off. Where
    // the desktop offers no shortcut one line on standard error says so.
    void ListenForShortcut(const QKeySequence& sequence);

public slots:
    // Show brings the window up; Startup leaves it as it is; Lookup and
    // LookupSelection look up.
    void Obey(const varkelo::InstanceRequest& request);
    // The window comes to the front first, since a Wayland compositor hands
    // over the selection only to the client with the keyboard focus; the
    // selection is looked up when it has been read.
    void LookUpSelection(const QString& activation);

private:
    void lookUp(const std::string& text, const QString& activation);
    void searchForSelected(const QString& text);

    TForm1& window_;
    SelectionText* selection_;
    GlobalShortcut* shortcut_ = nullptr;
};

}  // namespace varkelo

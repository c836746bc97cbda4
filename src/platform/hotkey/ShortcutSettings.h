#pragma once

#include <QKeySequence>
#include <QString>

namespace varkelo {

// The user's choice of global shortcut, in $XDG_CONFIG_HOME/varkelo/varkelo.conf
// (INI): [Shortcuts] LookUpSelection=Ctrl+Alt+W, in QKeySequence's portable
// text. The program only reads the file; a user writes it.
class ShortcutSettings {
public:
    struct Setting {
        QKeySequence sequence;  // empty: no shortcut
        QString problem;        // why a written value was not taken; empty when it was
    };

    // Ctrl+Alt+W ("word"): GNOME, KDE Plasma, Xfce, Cinnamon, MATE, openbox
    // and sway bind nothing to it by default.
    static QKeySequence defaultLookUpSelection();

    // $XDG_CONFIG_HOME/varkelo/varkelo.conf, or ~/.config's when unset.
    static QString filePath();

    // The look-up shortcut written in `file`: the default when the file or
    // the key is absent, none when the value is empty (turned off), and none
    // with the problem named when the value is not one key with Ctrl, Alt
    // or Meta (or a function key).
    static Setting read(const QString& file);

    // read(filePath()), with a problem reported on standard error.
    static QKeySequence lookUpSelection();
};

}  // namespace varkelo

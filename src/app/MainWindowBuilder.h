#pragma once

#include <functional>

#include "app/MainWindowControls.h"

class QWidget;

namespace varkelo {

class DictionaryImage;

// Builds the main window's controls, group by group, at the fixed places
// and in the fonts of its layout, and returns them by name. Building wires
// nothing: the window connects its own handlers afterwards.
class MainWindowBuilder {
public:
    // The lists read `dictionary`'s headwords: the image the window keeps.
    MainWindowBuilder(QWidget& window, const DictionaryImage& dictionary) : window_(window), dictionary_(dictionary) {}

    // Everything, frame included, and the residence in the notification
    // area, which puts the session's log-off question to `closeQuery`.
    MainWindowControls Build(std::function<bool()> closeQuery);

private:
    // The skin, the screen magnet and the balloon hints, in place before the
    // window first shows.
    void BuildComponents();
    // Title, icon, frame, font and fixed size.
    void BuildFrame();
    // "Word": the direction buttons, the search box and the two headword lists.
    void BuildWordGroup();
    // "Meaning": Copy, the two help buttons and the meaning panel.
    void BuildMeaningGroup();
    // What screen readers speak for the controls, in English.
    void NameForScreenReaders();

    QWidget& window_;
    const DictionaryImage& dictionary_;
    MainWindowControls controls_;
};

}  // namespace varkelo

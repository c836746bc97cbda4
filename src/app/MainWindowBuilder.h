#pragma once

namespace varkelo {

class TForm1;

// Builds the main window's controls into its named members, group by group,
// at the fixed places and in the fonts of its layout. Building wires
// nothing: the window connects its own handlers afterwards.
class MainWindowBuilder {
public:
    explicit MainWindowBuilder(TForm1& form) : form_(form) {}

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

private:
    TForm1& form_;
};

}  // namespace varkelo

#pragma once

#include <QWidget>

namespace varkelo {

// The help window: the annotated picture of the main window and the help
// text, in English or in Pashto. Built hidden at start-up, then only shown
// and hidden.
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);
};

// The one help window of the program, made by the program's entry.
extern TfrmHelp* frmHelp;

}  // namespace varkelo

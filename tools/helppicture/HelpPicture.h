#pragma once

#include <QImage>

namespace varkelo {

class TForm1;

// The help window's picture: the main window as the user sees it, frame and
// title bar included, with the ten numbered callouts that the help texts
// explain. `form` must be shown and laid out.
QImage drawHelpPicture(TForm1& form);

}  // namespace varkelo

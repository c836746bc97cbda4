#pragma once

namespace varkelo {

// Gives screen readers the roles that Qt's defaults get wrong for the
// program's windows: a top-level window built on a plain widget is a frame
// with its title (not a filler), and a frameless container that only holds
// another control is a filler (not a frame inside the window). Call once
// after QApplication.
void installAccessibleRoles();

}  // namespace varkelo

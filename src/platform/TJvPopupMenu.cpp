#include "TJvPopupMenu.h"

#include "MenuCaptionStyle.h"

namespace varkelo {

TJvPopupMenu::TJvPopupMenu(QWidget* owner) : QMenu(owner)
{
    setLayoutDirection(Qt::LeftToRight);
    setStyle(new MenuCaptionStyle(this));
}

}  // namespace varkelo

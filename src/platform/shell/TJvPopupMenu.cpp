#include "platform/shell/TJvPopupMenu.h"

#include "platform/shell/MenuCaptionStyle.h"

namespace varkelo {

TJvPopupMenu::TJvPopupMenu(QWidget* owner) : QMenu(owner)
{
    setLayoutDirection(Qt::LeftToRight);
    setStyle(new MenuCaptionStyle(this));
}

}  // namespace varkelo

#pragma once

#include <QProxyStyle>

namespace varkelo {

// Draws every menu item caption right-aligned in its text area, with
// right-to-left reading order, whatever the menu's own direction; the rest
// of each item (frame, selection, separator, colours) is the base style's.
class MenuCaptionStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuCaptionStyle(QObject* owner);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // The part of an item that holds its caption: right of the image
    // column and the text margin, up to the item's right edge less the margin.
    static QRect CaptionRect(const QRect& item, int imageColumn);
};

}  // namespace varkelo

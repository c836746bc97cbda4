#include "platform/shell/MenuCaptionStyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace varkelo {
namespace {

constexpr int kTextMargin = 6;
constexpr int kNarrowestImageColumn = 20;

}  // namespace

MenuCaptionStyle::MenuCaptionStyle(QObject* owner) : QProxyStyle(nullptr) { setParent(owner); }

QRect MenuCaptionStyle::CaptionRect(const QRect& item, int imageColumn)
{
    const int left = item.left() + std::max(imageColumn, kNarrowestImageColumn) + kTextMargin;
    return QRect(QPoint(left, item.top()), QPoint(item.right() - kTextMargin, item.bottom()));
}

void MenuCaptionStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator ||
        item->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem withoutCaption(*item);
    withoutCaption.text.clear();
    QProxyStyle::drawControl(element, &withoutCaption, painter, widget);

    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    // Shortcut texts follow a tab; the caption alone is drawn. Right reading
    // order would mirror a plain AlignRight to the left, hence AlignAbsolute.
    const QString caption = item->text.section(QLatin1Char('\t'), 0, 0);
    painter->save();
    painter->setFont(item->font);
    drawItemText(painter, CaptionRect(item->rect, item->maxIconWidth),
                 Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextShowMnemonic |
                     Qt::TextForceRightToLeft,
                 item->palette, enabled, caption, selected ? QPalette::HighlightedText : QPalette::Text);
    painter->restore();
}

}  // namespace varkelo

#include "platform/shell/TJvBalloonHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QToolTip>

namespace varkelo {
namespace {

constexpr int kCornerRadius = 8;

}  // namespace

TJvBalloonHint::TJvBalloonHint(QObject* owner) : QObject(owner), balloon_(new QLabel)
{
    balloon_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    balloon_->setTextFormat(Qt::PlainText);
    balloon_->setStyleSheet(
        QStringLiteral("QLabel { background: palette(tool-tip-base); color: palette(tool-tip-text);"
                       " border: 1px solid palette(dark); border-radius: %1px; padding: 6px 10px; }")
            .arg(kCornerRadius));
}

TJvBalloonHint::~TJvBalloonHint()
{
    SetUseBalloonAsApplicationHint(false);
    delete balloon_;
}

void TJvBalloonHint::SetUseBalloonAsApplicationHint(bool on)
{
    if (on == useAsApplicationHint_)
        return;
    useAsApplicationHint_ = on;
    if (on) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        hideBalloon();
    }
}

QWidget* TJvBalloonHint::ShownBalloon() const { return balloon_->isVisible() ? balloon_ : nullptr; }

bool TJvBalloonHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The tray icon's tooltip belongs to the notification area, which
        // shows it as a plain tip kept on the screen; it is no control's hint.
        if (!widget || widget->toolTip().isEmpty() || widget->inherits("QSystemTrayIconSys"))
            return false;
        hinted_ = widget;
        showBalloon(widget->toolTip(), static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::Leave:
        if (watched == hinted_)
            hideBalloon();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate: hideBalloon(); return false;
    default: return false;
    }
}

void TJvBalloonHint::showBalloon(const QString& text, const QPoint& at)
{
    QToolTip::hideText();
    balloon_->setText(text);
    balloon_->adjustSize();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(balloon_->rect()), kCornerRadius, kCornerRadius);
    balloon_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    // Below and right of the pointer, clear of the cursor's own image.
    balloon_->move(at + QPoint(2, 18));
    balloon_->show();
}

void TJvBalloonHint::hideBalloon()
{
    balloon_->hide();
    hinted_.clear();
}

}  // namespace varkelo

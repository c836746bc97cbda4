#include "HelpPicture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

#include "platform/controls/TTntListBox.h"
#include "platform/rich/TTntRichEdit.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"

namespace varkelo {
namespace {

// The frame an ordinary fixed-size window gets, so that the client area of
// 586 x 316 makes a picture of 592 x 348.
constexpr int kBorder = 3;
constexpr int kTitleHeight = 26;
constexpr QPoint kClientOrigin(kBorder, kBorder + kTitleHeight);

const QColor kCalloutColor(240, 128, 0);
constexpr qreal kCalloutRadius = 10.5;

struct TitleBar {
    QRect minimizeBox;
    QRect closeBox;
};

// A grab shows only the client area; the title bar is drawn the way a plain
// desktop theme draws it: caption at the left, minimise and close at the right.
TitleBar drawFrame(QPainter& painter, const QSize& outer, const QWidget& form)
{
    painter.fillRect(QRect(QPoint(0, 0), outer), QColor(58, 88, 138));
    QLinearGradient shade(0, 0, 0, kBorder + kTitleHeight);
    shade.setColorAt(0, QColor(92, 126, 184));
    shade.setColorAt(1, QColor(52, 82, 132));
    painter.fillRect(QRect(0, 0, outer.width(), kBorder + kTitleHeight), shade);

    int captionLeft = kBorder + 6;
    const QIcon icon = form.windowIcon();
    if (!icon.isNull()) {
        painter.drawPixmap(captionLeft, kBorder + (kTitleHeight - 16) / 2, icon.pixmap(16, 16));
        captionLeft += 16 + 6;
    }
    QFont captionFont(QStringLiteral("DejaVu Sans"));
    captionFont.setPixelSize(12);
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(Qt::white);
    painter.drawText(QRect(captionLeft, kBorder, outer.width() / 2, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     form.windowTitle());

    const QSize boxSize(21, 19);
    const int boxTop = kBorder + (kTitleHeight - boxSize.height()) / 2;
    TitleBar bar;
    bar.closeBox = QRect(QPoint(outer.width() - kBorder - 2 - boxSize.width(), boxTop), boxSize);
    bar.minimizeBox = bar.closeBox.translated(-boxSize.width() - 2, 0);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect& box : {bar.minimizeBox, bar.closeBox}) {
        painter.setPen(QPen(QColor(36, 56, 96), 1));
        painter.setBrush(box == bar.closeBox ? QColor(200, 72, 56) : QColor(112, 144, 198));
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap));
    const QRectF cross = QRectF(bar.closeBox).adjusted(7, 6, -7, -6);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    const QRectF dash = QRectF(bar.minimizeBox).adjusted(6, 12, -6, -5);
    painter.drawLine(dash.topLeft(), dash.topRight());
    return bar;
}

// Where a callout points: a point of a control's rectangle given as fractions
// of its width and height, and where the numbered disc sits relative to it.
struct Callout {
    int number;
    QRect target;
    QPointF anchor;
    QPoint discOffset;
};

QRect pictureRectOf(const QWidget& control, const QWidget& form)
{
    return QRect(control.mapTo(&form, QPoint(0, 0)) + kClientOrigin, control.size());
}

void drawCallout(QPainter& painter, const Callout& callout)
{
    const QPointF tip(callout.target.left() + callout.anchor.x() * callout.target.width(),
                      callout.target.top() + callout.anchor.y() * callout.target.height());
    const QPointF centre = tip + callout.discOffset;

    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, tip);
    painter.setPen(QPen(kCalloutColor, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, tip);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(kCalloutColor);
    painter.drawEllipse(tip, 3, 3);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(centre, kCalloutRadius, kCalloutRadius);

    QFont numberFont(QStringLiteral("DejaVu Sans"));
    numberFont.setPixelSize(callout.number < 10 ? 13 : 11);
    numberFont.setBold(true);
    painter.setFont(numberFont);
    const QRectF disc(centre.x() - kCalloutRadius, centre.y() - kCalloutRadius, 2 * kCalloutRadius, 2 * kCalloutRadius);
    painter.drawText(disc, Qt::AlignCenter, QString::number(callout.number));
}

}  // namespace

QImage drawHelpPicture(TForm1& form)
{
    const QSize outer = form.size() + QSize(2 * kBorder, 2 * kBorder + kTitleHeight);
    QImage picture(outer, QImage::Format_RGB888);
    QPainter painter(&picture);
    const TitleBar bar = drawFrame(painter, outer, form);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawPixmap(kClientOrigin, form.grab());

    const auto at = [&form](const QWidget* control) { return pictureRectOf(*control, form); };
    const Callout callouts[] = {
        {1, at(form.TntRadioButton1), {0.55, 0.15}, {22, -14}},
        {2, at(form.TntRadioButton2), {0.45, 0.15}, {-22, -14}},
        {3, at(form.re1), {0.45, 0.5}, {50, 0}},
        {4, at(form.eword), {0.7, 0.8}, {14, 28}},
        {5, at(form.pword), {0.35, 0.8}, {-12, 28}},
        {6, at(form.reMean), {0.6, 0.6}, {0, 50}},
        {7, at(form.TntButton1), {1.0, 0.5}, {24, 0}},
        {8, at(form.TntButton2), {0.5, 0.0}, {-26, -12}},
        {9, at(form.TntButton3), {0.5, 0.0}, {-8, -14}},
        {10, bar.closeBox, {0.5, 1.0}, {-6, 24}},
    };
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Callout& callout : callouts)
        drawCallout(painter, callout);
    painter.end();
    return picture;
}

}  // namespace varkelo

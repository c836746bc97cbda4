#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace varkelo {

// Shows the application's hints (a control's tool tip text) as balloons
// with no header and no icon instead of plain tool tips. A control without
// a hint shows nothing.
class TJvBalloonHint : public QObject {
    Q_OBJECT
public:
    explicit TJvBalloonHint(QObject* owner);
    ~TJvBalloonHint() override;

    bool UseBalloonAsApplicationHint() const { return useAsApplicationHint_; }
    void SetUseBalloonAsApplicationHint(bool on);

    // The balloon on screen, or null.
    QWidget* ShownBalloon() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBalloon(const QString& text, const QPoint& at);
    void hideBalloon();

    bool useAsApplicationHint_ = false;
    QLabel* balloon_;
    QPointer<QWidget> hinted_;
};

}  // namespace varkelo

#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace varkelo {

// Makes a window magnetic while the user moves it: an edge that comes
// within Area pixels of the same edge of the primary screen's work area
// is pulled onto it (pushing on past releases it), and the program's other
// windows that lie edge to edge with it move along. Where the platform
// keeps window positions to itself (Wayland), it does nothing.
class TJvFormMagnet : public QObject {
    Q_OBJECT
public:
    explicit TJvFormMagnet(QWidget* form);

    bool Active() const { return active_; }
    void SetActive(bool on);

    int Area() const { return area_; }
    void SetArea(int pixels) { area_ = pixels; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formMoved();
    void moveGluedWindows(const QRect& before, const QPoint& offset);

    QWidget* form_;
    bool active_ = false;
    int area_ = 10;
    // The form's outer rectangle after the last move we saw; invalid while hidden.
    QRect lastFrame_;
    bool placing_ = false;
};

}  // namespace varkelo

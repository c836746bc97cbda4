#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

namespace varkelo {

// The program's skin: one look of its own for every window it opens, their
// controls and its pop-up menus. Active, it puts the whole application on
// one style with the skin's palette; inactive, the platform's look returns.
// Frames and title bars belong to the window manager and keep its look.
class TSkinData : public QObject {
    Q_OBJECT
public:
    explicit TSkinData(QObject* owner);
    ~TSkinData() override;

    bool Active() const { return active_; }
    void SetActive(bool on);

    // The skin's colours; the window background is its button face.
    static QPalette Palette();

private:
    bool active_ = false;
    QString platformStyle_;
    QPalette platformPalette_;
};

}  // namespace varkelo

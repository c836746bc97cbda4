#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace varkelo {

// The text the user selected in any program: the primary selection where
// the platform has one (X11; Wayland compositors with the primary selection
// protocol) and it holds text, else the clipboard's text.
//
// A Wayland compositor hands a client the selections only while one of its
// windows has the keyboard focus, so there the read waits for that focus
// (the window being brought to the front), up to a time-out, and reads
// whatever is there then. Elsewhere it reads at once; either way the text
// comes through ready(), from the event loop.
class SelectionText final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultWaitMs = 1000;

    explicit SelectionText(QObject* parent = nullptr);

    // Starts a read; a read already waiting is answered first with what is there now.
    void read(int waitMs = kDefaultWaitMs);

    // What the selection or the clipboard holds now.
    static QString now();

signals:
    void ready(const QString& text);

private:
    void finish();

    QTimer timeout_;
    QMetaObject::Connection focusWatch_;
    bool waiting_ = false;
};

}  // namespace varkelo

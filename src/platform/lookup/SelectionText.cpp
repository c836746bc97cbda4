#include "platform/lookup/SelectionText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWindow>

namespace varkelo {

SelectionText::SelectionText(QObject* parent) : QObject(parent)
{
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &SelectionText::finish);
}

void SelectionText::read(int waitMs)
{
    if (waiting_)
        finish();
    waiting_ = true;
    const bool needsFocus =
        QGuiApplication::platformName() == QLatin1String("wayland") && QGuiApplication::focusWindow() == nullptr;
    if (!needsFocus) {
        QTimer::singleShot(0, this, &SelectionText::finish);
        return;
    }
    // The compositor sends the selections just before the keyboard focus,
    // so they are there once a window of ours has it.
    focusWatch_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window)
            finish();
    });
    timeout_.start(waitMs);
}

QString SelectionText::now()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        const QString selected = clipboard->text(QClipboard::Selection);
        if (!selected.isEmpty())
            return selected;
    }
    return clipboard->text(QClipboard::Clipboard);
}

void SelectionText::finish()
{
    if (!waiting_)
        return;
    waiting_ = false;
    timeout_.stop();
    disconnect(focusWatch_);
    emit ready(now());
}

}  // namespace varkelo

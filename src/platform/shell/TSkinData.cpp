#include "platform/shell/TSkinData.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace varkelo {
namespace {

// A warm sand face with teal for selection: calm next to the maroon and
// green of the meaning panel, and dark enough text for small fonts.
const QColor kFace(0xE9, 0xE4, 0xD8);
const QColor kText(0x1B, 0x1B, 0x1B);
const QColor kDisabledText(0x8F, 0x89, 0x7A);
const QColor kSelection(0x2F, 0x7A, 0x80);

}  // namespace

TSkinData::TSkinData(QObject* owner) : QObject(owner) {}

TSkinData::~TSkinData() { SetActive(false); }

QPalette TSkinData::Palette()
{
    QPalette palette(kText, kFace, Qt::white, QColor(0x8C, 0x84, 0x6F), QColor(0xB9, 0xB0, 0x9A), kText, Qt::white);
    palette.setColor(QPalette::Button, QColor(0xE2, 0xDC, 0xCB));
    palette.setColor(QPalette::Midlight, QColor(0xF2, 0xEE, 0xE4));
    palette.setColor(QPalette::Shadow, QColor(0x4A, 0x46, 0x3C));
    palette.setColor(QPalette::AlternateBase, QColor(0xF4, 0xF0, 0xE6));
    palette.setColor(QPalette::Highlight, kSelection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFB, 0xE6));
    palette.setColor(QPalette::ToolTipText, kText);
    palette.setColor(QPalette::Link, QColor(0x1F, 0x5F, 0x99));
    palette.setColor(QPalette::PlaceholderText, kDisabledText);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    return palette;
}

void TSkinData::SetActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    if (on) {
        platformStyle_ = QApplication::style()->name();
        platformPalette_ = QApplication::palette();
        // Fusion draws every control from the palette alone, so the skin's
        // colours reach buttons, frames, scroll bars and menus alike.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(Palette());
    } else {
        QApplication::setStyle(QStyleFactory::create(platformStyle_));
        QApplication::setPalette(platformPalette_);
    }
}

}  // namespace varkelo

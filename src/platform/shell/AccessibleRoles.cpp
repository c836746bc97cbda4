#include "platform/shell/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace varkelo {
namespace {

QAccessibleInterface* accessibleWithRole(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Asked for each class from the most derived one up: answer only for the
    // object's own class, so that Qt's interfaces for its controls stay.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    auto* frame = qobject_cast<QFrame*>(widget);
    if (frame && object->metaObject() == &QFrame::staticMetaObject && frame->frameShape() == QFrame::NoFrame)
        return new QAccessibleWidget(widget, QAccessible::Client);
    return nullptr;
}

}  // namespace

void installAccessibleRoles() { QAccessible::installFactory(accessibleWithRole); }

}  // namespace varkelo

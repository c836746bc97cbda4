#include "platform/hotkey/ShortcutSettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "platform/hotkey/GlobalShortcut.h"
#include "platform/hotkey/ShortcutKeys.h"

namespace varkelo {
namespace {

const QString kKey = QStringLiteral("Shortcuts/LookUpSelection");

}  // namespace

QKeySequence ShortcutSettings::defaultLookUpSelection()
{
    return QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_W);
}

QString ShortcutSettings::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/varkelo/varkelo.conf");
}

ShortcutSettings::Setting ShortcutSettings::read(const QString& file)
{
    const QSettings settings(file, QSettings::IniFormat);
    if (!settings.contains(kKey))
        return {defaultLookUpSelection(), {}};
    // An unquoted comma makes the INI reader split the value into a list.
    const QVariant value = settings.value(kKey);
    const QString text =
        (value.userType() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString())
            .trimmed();
    if (text.isEmpty())
        return {};
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown && ShortcutKeys::isGlobalShortcut(sequence[0]))
        return {sequence, {}};
    return {{},
            QStringLiteral("%1: [Shortcuts] LookUpSelection: \"%2\" is not one key with Ctrl, Alt or Meta "
                           "(such as Ctrl+Alt+W); look-up by shortcut is off")
                .arg(file, text)};
}

QKeySequence ShortcutSettings::lookUpSelection()
{
    const Setting setting = read(filePath());
    if (!setting.problem.isEmpty())
        GlobalShortcut::report(setting.problem);
    return setting.sequence;
}

}  // namespace varkelo

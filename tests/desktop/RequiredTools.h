#pragma once

#include <QStandardPaths>
#include <QString>

#include <initializer_list>

// The desktop tests drive real programs; a missing one is a broken set-up,
// said plainly, not a failure deep inside a test.
inline QString missingTool(std::initializer_list<const char*> tools)
{
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)").arg(tool);
    return {};
}

#pragma once

#include <QString>
#include <QStringList>

namespace varkelo {

// Where the copies of one user and graphical session meet: a socket file
// in a folder that only the user can enter, or on Windows a named pipe of
// the user and the log-on session. Its lock file is the name with ".lock".
//
//   QString problem;
//   const QString name = InstanceName::ofThisSession(&problem);
//   if (name.isEmpty())
//       qWarning() << problem;  // no private place: run on its own
//   else
//       server.listen(name);
//
// On POSIX the name is core's sessionSocketPath, which the program's
// Qt-free front computes too.
class InstanceName {
public:
    // The name for the session of the environment; empty, with the reason
    // in `problem`, when no private place for it can be had.
    static QString ofThisSession(QString* problem);

    // Names of other sessions' copies in the folder of `name`, whose
    // sockets a killed copy may have left there; none on Windows, where a
    // pipe goes with its process.
    static QStringList othersBeside(const QString& name);
};

}  // namespace varkelo

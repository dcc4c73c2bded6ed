#include "platform/ProcessLaunch.h"

#include <QProcess>

namespace tavorin {

QString startProgram(const QString& localProgram, const QStringList& arguments,
                     const QString& workingFolder) {
    QProcess process;
    process.setProgram(localProgram);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    // Nothing of it is read: a started program must not block on a pipe nobody drains.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached()) return {};
    return process.errorString();
}

} // namespace tavorin

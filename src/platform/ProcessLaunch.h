#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

// Starts a program without waiting for it, in a normal window with the focus. `workingFolder` empty
// keeps the program's current folder. Returns the empty text when it started, otherwise why not.
QString startProgram(const QString& localProgram, const QStringList& arguments,
                     const QString& workingFolder = {});

} // namespace tavorin

/*
 * Works out how to start the board updater, and starts it. updaterLaunch uses the site's
 * updater_command when set, splitting it into program and arguments, otherwise the default updater
 * path; a program given as a path not starting with '/' is resolved through the context, and a
 * path program's folder becomes the working folder. startUpdater checks the program, starts it and
 * journals any problem, returning that problem, or an empty text when the start succeeded.
 */
#include "ratesheet/Updater.h"

#include "platform/ProcessLaunch.h"
#include "ratesheet/OutputPaths.h"
#include "startup/AppContext.h"

#include <QFileInfo>
#include <QProcess>

namespace tavorin {

namespace {

const QString kJournalWhat = QStringLiteral("programme de mise à jour du tableau");

bool looksLikePath(const QString& program) {
    // Any backslash, slash or colon makes a path, so "tools/up" and "C:up.exe" count; a bare name
    // is neither resolved nor given a working folder.
    return program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char('/')) ||
           program.contains(QLatin1Char(':'));
}

} // namespace

UpdaterLaunch updaterLaunch(const AppContext& ctx) {
    UpdaterLaunch launch;
    const QString command = ctx.site.value(QStringLiteral("updater_command")).trimmed();
    if (command.isEmpty()) {
        launch.shownAs = paths::updater;
        launch.program = ctx.resolve(paths::updater);
    } else {
        QStringList words = QProcess::splitCommand(command);
        launch.fromSite = true;
        // When splitting yields no words, the program stays empty, which startUpdater reports, and
        // shownAs keeps the whole command.
        launch.shownAs = words.isEmpty() ? command : words.first();
        launch.program = words.isEmpty() ? QString() : words.takeFirst();
        // A program the site names by a path of this machine is its own word: taken as it is.
        if (looksLikePath(launch.program) && !launch.program.startsWith(QLatin1Char('/')))
            launch.program = ctx.resolve(launch.program);
        launch.arguments = words;
    }
    if (looksLikePath(launch.program)) launch.workingFolder = QFileInfo(launch.program).path();
    return launch;
}

QString startUpdater(const AppContext& ctx) {
    const UpdaterLaunch launch = updaterLaunch(ctx);
    QString problem;
    if (launch.program.isEmpty()) {
        problem = QStringLiteral("commande updater_command vide");
    } else if (looksLikePath(launch.program) && !QFileInfo(launch.program).isFile()) {
        problem = QStringLiteral("programme absent : ") + launch.shownAs;
    } else if (const QString error = startProgram(launch.program, launch.arguments, launch.workingFolder);
               !error.isEmpty()) {
        problem = QStringLiteral("%1 n'a pas démarré : %2").arg(launch.shownAs, error);
    }
    if (!problem.isEmpty()) ctx.journal.append(kJournalWhat, problem);
    return problem;
}

} // namespace tavorin

#include "startup/CommandLine.h"

namespace tavorin {

CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentRoot,
                             const QString& defaultRoot) {
    CommandLine cl;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const auto next = [&](QString& into) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                cl.error = arg + QStringLiteral(" attend une valeur");
                return false;
            }
            into = arguments[++i];
            return true;
        };
        QString value;
        if (arg == QLatin1String("init") && i == 0) cl.command = CommandLine::Command::Init;
        else if (arg == QLatin1String("demo") && i == 0) cl.command = CommandLine::Command::Demo;
        else if (arg == QLatin1String("migrate") && i == 0) cl.command = CommandLine::Command::Migrate;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) cl.command = CommandLine::Command::Help;
        else if (arg == QLatin1String("--root")) { if (!next(cl.root)) return cl; }
        else if (arg == QLatin1String("--dump")) { if (!next(cl.dumpFile)) return cl; }
        else if (arg == QLatin1String("--screenshot")) { if (!next(cl.screenshotFile)) return cl; }
        else if (arg == QLatin1String("--after")) {
            if (!next(value)) return cl;
            bool ok = false;
            const qlonglong ms = value.toLongLong(&ok);
            if (!ok || ms < 0) {
                cl.error = QStringLiteral("--after attend un nombre de millisecondes : ") + value;
                return cl;
            }
            cl.afterMs = ms;
        } else {
            cl.error = QStringLiteral("option inconnue : ") + arg;
            return cl;
        }
    }
    if (cl.root.isEmpty()) cl.root = environmentRoot.isEmpty() ? defaultRoot : environmentRoot;
    return cl;
}

QString usageText(const QString& program) {
    return QStringLiteral("usage: %1 [init|demo|migrate] [--root DIR] [--after MS] [--dump FILE] [--screenshot FILE]\n"
                          "  init          create the program folder C:\\tavorin under DIR (never overwrites)\n"
                          "  demo          a complete demo office under DIR\n"
                          "  migrate       convert the old program's Jet parameter databases (originals kept as .jet)\n"
                          "  --root DIR    the folder that stands for drive C: (default $TAVORIN_ROOT)\n"
                          "  --after MS    run the board in virtual time for MS milliseconds, then exit\n"
                          "  --dump FILE   write the board's form model as JSON\n"
                          "  --screenshot FILE  render the board to a 1920x1080 PNG\n")
        .arg(program);
}

} // namespace tavorin

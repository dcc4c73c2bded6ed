#include "ui/Program.h"

#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "central/CentralCommand.h"
#include "load/UnattendedLoad.h"
#include "platform/ManualClock.h"
#include "ratesheet/DemoBankRates.h"
#include "platform/TextFile.h"
#include "kiosk/KioskFiles.h"
#include "kiosk/KioskStart.h"
#include "startup/AppContext.h"
#include "startup/CommandLine.h"
#include "startup/LegacyMigration.h"
#include "startup/OfficeSetup.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "ui/BoardView.h"
#include "ui/CoursgmView.h"
#include "ui/OfficePictures.h"
#include "ui/HistoryCommands.h"
#include "ui/NamesCommand.h"
#include "ui/QtDialogs.h"
#include "ui/QtFrench.h"
#include "ui/QtTimerHost.h"
#include "ui/ScreenOnRequest.h"
#include "ui/ScriptedRun.h"
#include "ui/StartPreparation.h"
#include "ui/StaffScale.h"
#include "ui/StaffViews.h"
#include "ui/StaffWindows.h"
#include "ui/SystemdNotifier.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace tavorin {

namespace {

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

QString fontConfigurationPipeText(const QString& name) {
    return QStringLiteral(
               "FONTCONFIG_FILE (%1) est un tube nommé : mis de côté, la configuration des polices du "
               "système lue à sa place")
        .arg(name);
}

// No display and no platform asked for: draw offscreen rather than fail.
void chooseOffscreenWhenNoDisplay(bool headless) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    if (headless || (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Drawn without a screen: the offscreen platform, chosen for want of a display or asked for.
bool nobodyCanSee() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

int setUpOffice(const CommandLine& cl, const DriveMap& drives, Edition edition) {
    const bool demo = cl.command == CommandLine::Command::Demo;
    const int layout = cl.layout.value_or(1);
    // The kiosk is a page of the full build, not a board.
    if (layout == 9 ? edition != Edition::Velmora : !layoutFor(std::uint8_t(layout), edition)) {
        print(stderr, QStringLiteral("Le tableau %1 n'est pas disponible dans cette version.").arg(layout));
        return 2;
    }
    // The office's files are the board user's alone: site.ini may hold the central database's password.
    ::umask(027);
    SetupReport report = demo ? demoOffice(drives, layout) : initOffice(drives);
    if (report.error.isEmpty()) {
        const SetupReport kiosk = demo ? installKioskDemoFiles(drives) : installKioskFiles(drives);
        report.created << kiosk.created;
        report.kept << kiosk.kept;
        report.error = kiosk.error;
    }
    if (report.error.isEmpty()) report.created << drawOfficePictures(drives, &report.error);
    if (demo && report.error.isEmpty()) {
        try {
            for (const auto& [path, dinar] : {std::pair{paths::paramDirham, false}, std::pair{paths::paramDinar, true}})
                addDemoBankRates(*openDatabase(drives.resolve(path)), dinar);
        } catch (const DbError& e) {
            report.error = QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description());
        }
    }
    for (const QString& p : report.created) print(stdout, QStringLiteral("créé      ") + p);
    for (const QString& p : report.kept) print(stdout, QStringLiteral("conservé  ") + p);
    if (cl.layout && report.kept.contains(paths::config))
        print(stdout, QStringLiteral("config.ini existe déjà : son tableau (ligne 4) reste celui de l'office"));
    print(stdout, QStringLiteral("C: = ") + drives.rootOfC());
    if (!report.error.isEmpty()) {
        print(stderr, report.error);
        return 1;
    }
    return 0;
}

// The old program's Jet parameter databases become the program's own files; the originals stay
// beside them as .jet.
int migrateOffice(const DriveMap& drives) {
    bool failed = false;
    for (const LegacyFileResult& r : migrateLegacyParameterFiles(drives)) {
        print(stdout, describe(r));
        failed = failed || r.conversion.result == JetConversion::Result::Failed;
    }
    return failed ? 1 : 0;
}

// The board on the whole screen: a window with a title bar maximised (layouts 2, 3, 4), else borderless
// over everything, with no cursor.
void presentBoard(BoardView& view, BoardEngine& board, QtDialogs& dialogs) {
    view.setCursor(Qt::BlankCursor);
    view.setKeyHandler([&board](int code) { board.keyDown(code); });
    view.setCloseHandler([&board] { board.closeWindow(); });
    dialogs.setParent(&view);
    // Without a window manager, full screen alone leaves a small window: place it on the screen first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) view.setGeometry(screen->availableGeometry());
    if (board.form().windowStyle() == WindowStyle::TitleBar) {
        view.setWindowTitle(board.form().caption().isEmpty() ? QStringLiteral(" ") : board.form().caption());
        view.showMaximized();
    } else {
        view.setWindowFlags(Qt::FramelessWindowHint);
        if (QScreen* screen = QGuiApplication::primaryScreen()) view.setGeometry(screen->geometry());
        view.showFullScreen();
    }
    view.activateWindow();
    view.setFocus();
}

// The board in real time, until Esc (or the window's close) ends the program.
int showBoard(QApplication& app, BoardEngine& board, PictureStore& pictures, QtDialogs& dialogs,
              const QString& screenFile) {
    BoardView view(board.form(), pictures);
    SystemdNotifier systemd(&view); // ready after the first frame, then the watchdog from the event loop
    ScreenOnRequest screen(&view, [&view](QSize size) { return view.render(size); }, screenFile);
    board.setOnEnd([&app] { app.quit(); });
    // For the start-up benchmark: "first-frame" on standard output once the board is on the screen, then
    // the end, so the time from process start can be measured from outside.
    if (qEnvironmentVariableIsSet("TAVORIN_EXIT_AFTER_FIRST_FRAME"))
        view.setPaintedHandler([&app, reported = false](const QRegion&) mutable {
            if (std::exchange(reported, true)) return;
            print(stdout, QStringLiteral("first-frame"));
            std::fflush(stdout);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        });
    presentBoard(view, board, dialogs);
    return app.exec();
}

// The board in virtual time, driven by the command line's keys; the run's end writes what was asked.
int runBoardScripted(QApplication& app, ScriptedRun& run, BoardEngine& board, PictureStore& pictures,
                     QtDialogs& dialogs) {
    BoardView view(board.form(), pictures);
    // Fed from the event loop as in real time: a scripted run under a service manager, and the benchmark
    // of the loop's stalls, which reads the pings.
    SystemdNotifier systemd(&view);
    board.setOnEnd([&run] { run.programEnded(0); });
    presentBoard(view, board, dialogs);
    run.setBoard(&view, [&board] { return board.dump(); }, [&view](QSize size) { return view.render(size); });
    if (run.finished()) return run.status();
    app.exec();
    // The loop also ends when the last window closes (a window manager's close of a borderless board).
    if (!run.finished()) run.programEnded(0);
    return run.status();
}

} // namespace

int runProgram(Edition edition, int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const QString defaultRoot =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tavorin-office");
    const CommandLine cl = parseCommandLine(arguments, qEnvironmentVariable("TAVORIN_ROOT"), defaultRoot);
    const QString program = editionName(edition).toLower();
    if (!cl.error.isEmpty()) {
        print(stderr, cl.error);
        print(stderr, QStringLiteral("%1 --help : les commandes et les options").arg(program));
        return 2;
    }
    if (cl.command == CommandLine::Command::Help || cl.command == CommandLine::Command::Version) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(program);
        if (cl.command == CommandLine::Command::Version) {
            print(stdout, versionText(program));
        } else {
            print(stdout, usageText(edition, QDir(cl.root).absolutePath()));
        }
        return 0;
    }

    // A request for the screen (SIGUSR1) that comes before the board is up is dropped, not fatal.
    if (cl.command == CommandLine::Command::Run) std::signal(SIGUSR1, SIG_IGN);
    chooseOffscreenWhenNoDisplay(cl.headless() || cl.command != CommandLine::Command::Run);
    const FontConfiguration fontConfiguration; // read while the application object is made
    const QString fontConfigurationSetAside = QString::fromStdString(fontConfiguration.setAside());
    if (!fontConfigurationSetAside.isEmpty())
        print(stderr, fontConfigurationPipeText(fontConfigurationSetAside));
    QApplication app(argc, argv);
    QApplication::setApplicationName(editionName(edition));
    StartPreparation prepared(fontConfiguration);
    installQtFrench();
    scaleToScreen();

    DriveMap drives(QDir(cl.root).absolutePath());
    if (cl.command != CommandLine::Command::Run) prepared.finish();
    if (cl.command == CommandLine::Command::Migrate) return migrateOffice(drives);
    if (cl.command == CommandLine::Command::Init || cl.command == CommandLine::Command::Demo)
        return setUpOffice(cl, drives, edition);
    if (cl.command == CommandLine::Command::History || cl.command == CommandLine::Command::Print)
        return runHistoryCommand(edition, cl, drives);
    if (cl.command == CommandLine::Command::Names) return runNamesCommand(edition, cl, drives);
    if (cl.command == CommandLine::Command::Load) return loadCommand(edition, drives, cl.operands.value(0), cl.date);
    if (cl.command == CommandLine::Command::Central)
        return centralCommand(edition, drives, cl.operands.value(0), cl.url, cl.json);
    if (cl.command != CommandLine::Command::Run) {
        print(stderr, QStringLiteral("%1 : commande non disponible dans cette version").arg(program));
        return 2;
    }
    const SiteSettings site = SiteSettings::read(drives);
    site.applyTo(drives);

    SystemClock systemClock;
    ManualClock virtualClock(QDateTime::currentDateTime());
    QtTimerHost qtTimers;
    QtDialogs dialogs;
    const bool headless = cl.headless();
    AppContext ctx(edition, drives, site, headless ? static_cast<const Clock&>(virtualClock) : systemClock,
                   headless ? static_cast<TimerHost&>(virtualClock) : qtTimers, dialogs);
    if (!fontConfigurationSetAside.isEmpty())
        ctx.journal.append(QStringLiteral("Polices"), fontConfigurationPipeText(fontConfigurationSetAside));
    PictureStore pictures([&drives](const QString& path) { return drives.resolve(path); });
    ctx.pictureReadable = [&pictures](const QString& local) { return pictures.readable(local); };
    ctx.picturesAhead = [&pictures](const QStringList& locals) { pictures.checkAhead(locals); };
    registerStaffViews(dialogs, pictures, ctx);

    // In virtual time the script answers the questions, and its steps run from whichever event loop is
    // running first: the start's own rate window (the kiosk in mode N), else the board's.
    ScriptedRun run(cl, virtualClock, dialogs);
    if (headless) {
        if (!run.error().isEmpty()) {
            print(stderr, run.error());
            return 2;
        }
        dialogs.setScript({cl.answers, cl.files, stderr});
        run.start();
    } else if (nobodyCanSee()) {
        // A box would wait for ever: each one goes to standard error and takes its default answer, so a
        // start that cannot go on says why and ends.
        dialogs.setScript({{}, {}, stderr});
    } else {
        dialogs.setOnFault([](const QString& what) { print(stderr, what); });
        dialogs.echoShownBoxesTo(stderr);
    }

    StartDecision decision;
    try {
        decision = startUp(ctx, HistoryPruning::Later); // a board prunes once it is on the screen
    } catch (const StartupError& e) {
        QString text = QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
        // No office here at all: where the program looked, and the command that makes one.
        if (!QFileInfo::exists(drives.resolve(paths::config)))
            text += QStringLiteral("\nDossier du programme (C:) : %1\nPour y créer un bureau : %2 init --root %1")
                        .arg(drives.rootOfC(), program);
        ctx.dialogs.message(text, editionName(edition), MessageIcon::Critical);
        return 1;
    }
    if (decision.kind == StartDecision::Kind::End) {
        // config.ini names a layout this program does not have: said, not a silent end.
        ctx.dialogs.message(
            QStringLiteral("Le tableau %1 n'est pas disponible dans cette version.").arg(decision.layout),
            editionName(edition), MessageIcon::Critical);
        return 1;
    }
    if (decision.kind == StartDecision::Kind::Kiosk) {
        // Mode "N": the staff set the day's rates first; the page is written once the window closes.
        prepared.finish();
        pruneHistoryAtStart(ctx);
        const int status = runKioskStart(ctx, [&ctx] {
            Coursgm window(ctx, CoursgmView::canShowPicture);
            window.load();
            ctx.dialogs.showModal(window);
        });
        return run.finished() && run.status() != 0 ? run.status() : status;
    }
    auto layout = layoutFor(decision.layout, edition);
    if (!layout) {
        ctx.dialogs.message(QStringLiteral("Le tableau %1 n'est pas disponible dans cette version.").arg(decision.layout),
                            editionName(edition), MessageIcon::Critical);
        return 1;
    }
    StaffWindows windows(CoursgmView::canShowPicture);
    BoardEngine board(ctx, std::move(layout), &windows);
    board.load();
    prepared.finish(); // the office was read meanwhile; the board's faces are needed from here
    if (headless) return runBoardScripted(app, run, board, pictures, dialogs);
    return showBoard(app, board, pictures, dialogs, drives.resolve(paths::screen));
}

} // namespace tavorin

#include "ui/Program.h"

#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "central/CentralCommand.h"
#include "load/UnattendedLoad.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextFile.h"
#include "kiosk/KioskFiles.h"
#include "kiosk/KioskStart.h"
#include "startup/AppContext.h"
#include "startup/CommandLine.h"
#include "startup/LegacyMigration.h"
#include "startup/OfficeSetup.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "ui/BoardView.h"
#include "ui/CoursgmView.h"
#include "ui/CoursgtndView.h"
#include "settings/Form2.h"
#include "ui/DemoPictures.h"
#include "ui/Form2View.h"
#include "ui/FontSetup.h"
#include "ui/QtDialogs.h"
#include "ui/QtTimerHost.h"
#include "ui/StaffWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace tavorin {

namespace {

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

// No display and no platform asked for: draw offscreen rather than fail.
void chooseOffscreenWhenNoDisplay(bool headless) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    if (headless || (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int setUpOffice(const CommandLine& cl, const DriveMap& drives) {
    const bool demo = cl.command == CommandLine::Command::Demo;
    SetupReport report = demo ? demoOffice(drives) : initOffice(drives);
    if (report.error.isEmpty()) {
        const SetupReport kiosk = demo ? installKioskDemoFiles(drives) : installKioskFiles(drives);
        report.created << kiosk.created;
        report.kept << kiosk.kept;
        report.error = kiosk.error;
    }
    if (demo && report.error.isEmpty()) report.created << drawDemoPictures(drives, &report.error);
    for (const QString& p : report.created) print(stdout, QStringLiteral("créé      ") + p);
    for (const QString& p : report.kept) print(stdout, QStringLiteral("conservé  ") + p);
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

SiteSettings loadSite(const DriveMap& drives) {
    const TextFileResult site = readTextFile(drives.resolve(paths::site), TextEncoding::Utf8OrWindows1252);
    return SiteSettings::parse(site.text.value_or(QString()));
}

// The full-screen board, until Esc ends the program.
int showBoard(QApplication& app, BoardEngine& board, PictureStore& pictures, QtDialogs& dialogs) {
    BoardView view(board.form(), pictures);
    view.setCursor(Qt::BlankCursor);
    view.setKeyHandler([&](int code) { board.keyDown(code); });
    view.setCloseHandler([&] { board.closeWindow(); });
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
    return app.exec();
}

// A run in virtual time: the timers fire as they would, without waiting.
int runHeadless(const CommandLine& cl, BoardEngine& board, ManualClock& clock, PictureStore& pictures) {
    if (cl.afterMs) clock.advance(*cl.afterMs);
    if (!cl.dumpFile.isEmpty()) {
        QFile out(cl.dumpFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(QJsonDocument(board.dump()).toJson(QJsonDocument::Indented)) < 0) {
            print(stderr, QStringLiteral("impossible d'écrire ") + cl.dumpFile);
            return 1;
        }
    }
    if (!cl.screenshotFile.isEmpty()) {
        BoardView view(board.form(), pictures);
        if (!view.render(QSize(1920, 1080)).save(cl.screenshotFile, "PNG")) {
            print(stderr, QStringLiteral("impossible d'écrire ") + cl.screenshotFile);
            return 1;
        }
        print(stdout, QFileInfo(cl.screenshotFile).absoluteFilePath());
    }
    return 0;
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
        if (cl.command == CommandLine::Command::Version)
            print(stdout, versionText(program));
        else
            print(stdout, usageText(program, QDir(cl.root).absolutePath()));
        return 0;
    }

    chooseOffscreenWhenNoDisplay(cl.headless() || cl.command != CommandLine::Command::Run);
    QApplication app(argc, argv);
    QApplication::setApplicationName(editionName(edition));
    installFontSubstitutes();

    DriveMap drives(QDir(cl.root).absolutePath());
    if (cl.command == CommandLine::Command::Migrate) return migrateOffice(drives);
    if (cl.command == CommandLine::Command::Init || cl.command == CommandLine::Command::Demo)
        return setUpOffice(cl, drives);
    if (cl.command == CommandLine::Command::Load) return loadCommand(edition, drives, cl.operands.value(0), cl.date);
    if (cl.command == CommandLine::Command::Central)
        return centralCommand(edition, drives, cl.operands.value(0), cl.url);
    if (cl.command != CommandLine::Command::Run) {
        print(stderr, QStringLiteral("%1 : commande non disponible dans cette version").arg(program));
        return 2;
    }
    const SiteSettings site = loadSite(drives);
    site.applyTo(drives);

    SystemClock systemClock;
    ManualClock virtualClock(QDateTime::currentDateTime());
    QtTimerHost qtTimers;
    QtDialogs qtDialogs;
    ScriptedDialogs scripted(stderr);
    const bool headless = cl.headless();
    AppContext ctx(edition, drives, site, headless ? static_cast<const Clock&>(virtualClock) : systemClock,
                   headless ? static_cast<TimerHost&>(virtualClock) : qtTimers,
                   headless ? static_cast<Dialogs&>(scripted) : qtDialogs);

    StartDecision decision;
    try {
        decision = startUp(ctx);
    } catch (const StartupError& e) {
        ctx.dialogs.message(QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description()),
                            editionName(edition), MessageIcon::Critical);
        return 1;
    }
    if (decision.kind == StartDecision::Kind::End) return 0;
    if (decision.kind == StartDecision::Kind::Kiosk) {
        PictureStore pictures([&drives](const QString& path) { return drives.resolve(path); });
        registerCoursgmView(qtDialogs, pictures);
        registerCoursgtndView(qtDialogs, pictures);
        // Mode "N": the staff set the day's rates first; the page is written once the window closes.
        return runKioskStart(ctx, [&ctx] {
            Coursgm window(ctx, CoursgmView::canShowPicture);
            window.load();
            ctx.dialogs.showModal(window);
        });
    }
    auto layout = layoutFor(decision.layout, edition);
    if (!layout) {
        ctx.dialogs.message(QStringLiteral("Le tableau %1 n'est pas disponible dans cette version.").arg(decision.layout),
                            editionName(edition), MessageIcon::Critical);
        return 1;
    }
    PictureStore pictures([&drives](const QString& path) { return drives.resolve(path); });
    ctx.pictureReadable = [&pictures](const QString& local) { return pictures.readable(local); };
    registerCoursgmView(qtDialogs, pictures);
    qtDialogs.registerView(QStringLiteral("Form2"), [&ctx](ModalWindow& window, QWidget* parent) {
        Form2View view(static_cast<Form2&>(window), ctx.edition == Edition::Velmora, parent);
        view.exec();
    });
    StaffWindows windows(CoursgmView::canShowPicture);
    BoardEngine board(ctx, std::move(layout), &windows);
    board.load();
    if (headless) return runHeadless(cl, board, virtualClock, pictures);
    return showBoard(app, board, pictures, qtDialogs);
}

} // namespace tavorin

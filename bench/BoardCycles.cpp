// board_cycles --root DIR [--cycles 1000]
// The office's board in one process, shown full screen and painted after every half second of virtual
// time, through as many spotlight cycles as asked. Prints its resident memory in kilobytes: "load"
// once the first frame is painted, "first-cycle" after one cycle (the pictures it shows are decoded
// by then), "end" after the last, and "peak".
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextFile.h"
#include "startup/AppContext.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "ui/BoardView.h"
#include "ui/FontSetup.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <fstream>
#include <string>

using namespace tavorin;

namespace {

constexpr int kStepMs = 500; // the shortest board timer (the message blink)

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// One spotlight cycle: the full table (Timer1), then one Timer2 step for each of the N currencies, the
// message start and the M message steps.
long cycleMs(const BoardEngine& board) {
    const QJsonObject state = board.dump()[QStringLiteral("state")].toObject();
    const int steps =
        state[QStringLiteral("scrollCount")].toInt() + 1 + state[QStringLiteral("messageFactor")].toInt();
    return board.form().timer(QStringLiteral("Timer1")).interval() +
           long(board.form().timer(QStringLiteral("Timer2")).interval()) * steps;
}

} // namespace

int main(int argc, char** argv) {
    QString root;
    long cycles = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--root") root = QString::fromLocal8Bit(argv[i + 1]);
        if (std::string(argv[i]) == "--cycles") cycles = std::stol(argv[i + 1]);
    }
    if (root.isEmpty()) {
        std::fprintf(stderr, "usage: board_cycles --root DIR [--cycles 1000]\n");
        return 2;
    }
    QApplication app(argc, argv);
    installFontSubstitutes();

    DriveMap drives(root);
    const TextFileResult siteFile = readTextFile(drives.resolve(paths::site), TextEncoding::Windows1252);
    const SiteSettings site = SiteSettings::parse(siteFile.text.value_or(QString()));
    site.applyTo(drives);
    ManualClock clock(QDateTime::currentDateTime());
    ScriptedDialogs dialogs;
    AppContext ctx(Edition::Velmora, drives, site, clock, clock, dialogs);
    const StartDecision decision = startUp(ctx);
    auto layout =
        decision.kind == StartDecision::Kind::Board ? layoutFor(decision.layout, Edition::Velmora) : nullptr;
    if (!layout) {
        std::fprintf(stderr, "board_cycles: the office shows no board\n");
        return 1;
    }
    BoardEngine board(ctx, std::move(layout));
    board.load();
    PictureStore pictures([&drives](const QString& path) { return drives.resolve(path); });
    BoardView view(board.form(), pictures);
    view.setWindowFlags(Qt::FramelessWindowHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) view.setGeometry(screen->geometry());
    view.showFullScreen();
    QCoreApplication::processEvents();
    std::printf("load %ld\n", statusKb("VmRSS:"));

    const long cycle = cycleMs(board);
    for (long t = 0, end = cycle * cycles; t < end; t += kStepMs) {
        clock.advance(kStepMs);
        QCoreApplication::processEvents();
        if (t + kStepMs == cycle) std::printf("first-cycle %ld\n", statusKb("VmRSS:"));
    }
    std::printf("end %ld\npeak %ld\n", statusKb("VmRSS:"), statusKb("VmHWM:"));
    return board.dump()[QStringLiteral("state")].toObject()[QStringLiteral("failure")].toBool() ? 1 : 0;
}

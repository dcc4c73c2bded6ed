// The board's view on the offscreen platform: one full frame of every layout at 1920x1080 and at
// 3840x2160, and one clock tick, each beside a window that only fills the same area. A frame at 4K
// must fit one refresh of a 60 Hz screen; the tick's target is the area it repaints: the clock's label
// and nothing else.
#include "PairedBenchmarks.h"

#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "startup/AppContext.h"
#include "startup/OfficeSetup.h"
#include "startup/StartProcedure.h"
#include "ui/BoardView.h"
#include "ui/OfficePictures.h"
#include "ui/FontSetup.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>

using namespace tavorin;
using namespace tavorin::bench;

namespace {

constexpr QSize kScreen(1920, 1080);
constexpr QSize kScreen4K(3840, 2160);
constexpr int kLayouts = 8;

// The demo office's board, shown. Its timers are attached to a clock that never moves, so only what a
// benchmark fires runs; the time of day has a clock of its own.
struct ShownBoard {
    explicit ShownBoard(int layout = 1, QSize screen = kScreen)
        : drives(dir.path()), ctx(Edition::Velmora, drives, SiteSettings(), time, timers, dialogs),
          pictures([this](const QString& path) { return drives.resolve(path); }) {
        QString error;
        if (!demoOffice(drives).error.isEmpty()) throw std::runtime_error("demo office");
        drawOfficePictures(drives, &error);
        if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
        startUp(ctx);
        board = std::make_unique<BoardEngine>(ctx, layoutFor(std::uint8_t(layout), Edition::Velmora));
        board->load();
        view = std::make_unique<BoardView>(board->form(), pictures);
        view->resize(screen);
        view->show();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    DriveMap drives;
    ManualClock time;
    ManualClock timers;
    ScriptedDialogs dialogs;
    AppContext ctx;
    PictureStore pictures;
    std::unique_ptr<BoardEngine> board;
    std::unique_ptr<BoardView> view;
};

ShownBoard* theBoard = nullptr;
ShownBoard& shownBoard() {
    return *theBoard;
}

// The floor: a window of the same size that fills what it is asked to paint.
class FillWindow final : public QWidget {
public:
    explicit FillWindow(QSize screen = kScreen) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(screen);
        show();
        QCoreApplication::processEvents();
    }

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), Qt::black); }
};

FillWindow* theFillWindow = nullptr;
FillWindow& fillWindow() {
    return *theFillWindow;
}

QRegion tickRegion;  // what the clock ticks repainted
QRegion clockRegion; // the clock's label on the screen, as the view repaints it

// Every layout's board at both sizes, made at its first use (a layout's figure only costs its own);
// gone before the application is.
std::map<std::pair<int, int>, std::unique_ptr<ShownBoard>> boards;
std::map<int, std::unique_ptr<FillWindow>> fillWindows;

void fullFrameOf(benchmark::State& state, int layout, QSize screen) {
    auto& board = boards[{layout, screen.width()}];
    if (!board) board = std::make_unique<ShownBoard>(layout, screen);
    for (auto _ : state)
        board->view->repaint();
}

void fullFillOf(benchmark::State& state, QSize screen) {
    auto& window = fillWindows[screen.width()];
    if (!window) window = std::make_unique<FillWindow>(screen);
    for (auto _ : state)
        window->repaint();
}

// One Timer6 tick a second later, through the view's update request, as the event loop runs it.
void clockTick(benchmark::State& state) {
    ShownBoard& b = shownBoard();
    Timer& clock = b.board->form().timer(QStringLiteral("Timer6"));
    QCoreApplication::processEvents();
    b.view->setPaintedHandler([](const QRegion& painted) { tickRegion += painted; });
    for (auto _ : state) {
        b.time.advance(1000);
        clock.fire();
        QCoreApplication::processEvents();
    }
    b.view->setPaintedHandler(nullptr);
}

void clockFill(benchmark::State& state) {
    for (auto _ : state)
        fillWindow().repaint(clockRegion);
}

// The clock label's area as the view marks it dirty: its rectangle and the view's 3-pixel margin.
QRegion clockArea() {
    ShownBoard& b = shownBoard();
    const Control& clock = b.board->form()(QStringLiteral("ltime1"));
    const double scale = std::min(double(kScreen.width()) / b.board->form().designWidth(),
                                  double(kScreen.height()) / b.board->form().designHeight());
    const QPointF origin((kScreen.width() - b.board->form().designWidth() * scale) / 2,
                         (kScreen.height() - b.board->form().designHeight() * scale) / 2);
    const QRectF r(origin.x() + clock.absoluteLeft() * scale, origin.y() + clock.absoluteTop() * scale,
                   clock.width() * scale, clock.height() * scale);
    return QRegion(r.toAlignedRect().adjusted(-4, -4, 4, 4));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    // Widgets must go before the application does.
    ShownBoard board;
    FillWindow fill;
    theBoard = &board;
    theFillWindow = &fill;
    clockRegion = clockArea();
    for (int layout = 1; layout <= kLayouts; ++layout)
        for (const QSize screen : {kScreen, kScreen4K}) {
            const bool uhd = screen == kScreen4K;
            add(Paired{"repaint: full frame of layout " + std::to_string(layout) + " at " +
                           std::to_string(screen.width()) + "x" + std::to_string(screen.height()),
                       [=](benchmark::State& st) { fullFrameOf(st, layout, screen); },
                       [=](benchmark::State& st) { fullFillOf(st, screen); }, uhd ? "<= 16 ms" : "-",
                       uhd ? std::function<bool(double, double)>([](double work, double) { return work <= 16; })
                           : nullptr});
        }
    add(Paired{"repaint: one clock tick", clockTick, clockFill, "only the clock's region",
               [](double, double) {
                   return !tickRegion.isEmpty() && tickRegion.subtracted(clockRegion).isEmpty();
               }});
    const int status = runAndPrint(argc, argv);
    boards.clear();
    fillWindows.clear();
    return status;
}

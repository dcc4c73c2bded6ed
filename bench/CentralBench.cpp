// The chain's central rates under load: 200 boards (one connection each, in this process) listening on
// one PostgreSQL server; 20 publishes of an office's prices, each timed from the start of the publish
// to the last board that has read the new prices, and the server's CPU time per publish.
#include "BenchOffice.h"
#include "FigureTable.h"
#include "support/PgServer.h"

#include "central/CentralLink.h"
#include "central/CentralPrices.h"
#include "central/CentralSchema.h"
#include "central/OfficeCodes.h"
#include "central/PgConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace tavorin;

namespace {

// Each board owns its own connection to the one server.
constexpr int kBoards = 200;
// Kept even: the median below averages the two middle latencies.
constexpr int kPublishes = 20;

// User and system time of every process of the cluster (the postmaster and its children), in ms.
double serverCpuMs(int postmaster) {
    // Milliseconds per clock tick. At 100 ticks a second, one tick is 10 ms.
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    double total = 0;
    // Scans every /proc entry. Non-process folders have no stat file, fail to open and are
    // skipped.
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        // Fields after the command's closing parenthesis: state ppid ... utime(14) stime(15).
        const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (f.size() < 13) continue;
        // Counts only the postmaster and its direct children.
        if (pid.toInt() != postmaster && f[1].toInt() != postmaster) continue;
        // Example: 30 + 20 ticks at 10 ms each add 500 ms.
        total += (f[11].toDouble() + f[12].toDouble()) * tick;
    }
    return total;
}

int postmasterPid(const QString& dataDir) {
    QFile file(dataDir + QStringLiteral("/postmaster.pid"));
    // The PID is the file's first line; the function gives 0 when the file cannot be read.
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toInt() : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without a running server the bench prints the reason it skips and ends with status 1.
    test::PgServer& server = test::PgServer::shared();
    if (!server.running()) {
        std::fprintf(stderr, "central_bench: %s\n", server.skipReason().toLocal8Bit().constData());
        return 1;
    }
    // A fresh database per run, so earlier runs leave no rows or listeners behind.
    const QString url = server.newDatabase();
    QString error;
    auto hqDb = PgConnection::open(url, &error);
    bench::BenchOffice office(20, QStringLiteral("N"));
    // The publishing program is a started office with 20 currencies in mode "N"; its PARAM.mdb is
    // the price source.
    bench::StartedProgram hq(office);
    // The schema and one publish come before any board connects, so the boards' first read already
    // finds the office's prices. A negative publish result means failure, and `error` holds why.
    if (!hqDb || !initCentralSchema(*hqDb, &error) ||
        publishCentralPrices(*hq.ctx.handles.param, QStringLiteral("MAD"), QStringLiteral("bench"), *hqDb,
                             &error) < 0) {
        std::fprintf(stderr, "central_bench: %s\n", error.toLocal8Bit().constData());
        return 1;
    }

    // The links get this clock for their timers; nothing in this run advances it.
    ManualClock timers;
    struct Board {
        std::unique_ptr<CentralLink> link;
        // -1 means no answered read since the last reset.
        qint64 readAtNs = -1;
        std::size_t prices = 0;
    };
    // Sized once and never resized, so the `&b` captured by each callback stays valid.
    std::vector<Board> boards(kBoards);
    QElapsedTimer clock;
    clock.start();
    for (Board& b : boards) {
        b.link = std::make_unique<CentralLink>(url, timers, timers);
        // Every board reads the office's currencies; its first answer comes on the event loop.
        b.link->setCodesSource([&hq] { return officeCodes(*hq.ctx.handles.param, QStringLiteral("MAD")); });
        // Only this callback stamps a time. An unanswered read leaves -1, so the wait keeps going.
        b.link->setOnPublished([&b, &clock] {
            const CentralRead read = b.link->read();
            b.prices = read.prices.size();
            b.readAtNs = read.answered ? clock.nsecsElapsed() : -1;
        });
        // The first answer is expected through the published callback, because only that callback
        // sets readAtNs.
        b.link->read();
    }
    const auto firstAnswers = [&] {
        return std::all_of(boards.begin(), boards.end(), [](const Board& b) { return b.readAtNs >= 0; });
    };
    // Waits up to 30 seconds for every board, handling events in slices of at most 50 ms.
    while (!firstAnswers() && clock.nsecsElapsed() < 30'000'000'000LL)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!firstAnswers()) {
        std::fprintf(stderr, "central_bench: a board could not read\n");
        return 1;
    }

    // The server's CPU time is taken once before and once after the publishes, so the figure
    // covers the publishes and all the boards' reads.
    const int postmaster = postmasterPid(server.dataDirectory());
    std::vector<double> latencies;
    const double cpuBefore = serverCpuMs(postmaster);
    for (int i = 0; i < kPublishes; ++i) {
        // Resets each board so this publish is timed from scratch.
        for (Board& b : boards)
            b.readAtNs = -1;
        const qint64 start = clock.nsecsElapsed();
        if (publishCentralPrices(*hq.ctx.handles.param, QStringLiteral("MAD"), QStringLiteral("bench"), *hqDb,
                                 &error) < 0) {
            std::fprintf(stderr, "central_bench: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        const auto allRead = [&] {
            return std::all_of(boards.begin(), boards.end(), [](const Board& b) { return b.readAtNs >= 0; });
        };
        // Each publish gets up to 10 seconds for every board to read again.
        while (!allRead() && clock.nsecsElapsed() - start < 10'000'000'000LL)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!allRead()) {
            std::fprintf(stderr, "central_bench: a board never reloaded\n");
            return 1;
        }
        // The latency is the slowest board's time. A publish at 2.000 s whose last board reads at
        // 2.350 s gives 350 ms.
        qint64 last = 0;
        for (const Board& b : boards)
            last = std::max(last, b.readAtNs);
        latencies.push_back(double(last - start) / 1e6);
    }
    // An average over the 20 publishes; each includes the 200 board reads.
    const double cpuPerPublish = (serverCpuMs(postmaster) - cpuBefore) / kPublishes;

    std::sort(latencies.begin(), latencies.end());
    // With 20 sorted latencies, the median is the mean of indices 9 and 10.
    const double median = (latencies[kPublishes / 2 - 1] + latencies[kPublishes / 2]) / 2;
    const double worst = latencies.back();
    // Passes under 1000 ms. No floor is measured, so the table shows "-" for floor and ratio.
    bench::printFigure({"central: publish to last of 200 boards, median of 20", median, std::nullopt, "ms",
                        "< 1000 ms", median < 1000});
    bench::printFigure({"central: publish to last of 200 boards, worst of 20", worst, std::nullopt, "ms",
                        "< 1000 ms", worst < 1000});
    // A reference figure with no target, so its verdict prints as "-".
    bench::printFigure({"central: server CPU time per publish (200 reads)", cpuPerPublish, std::nullopt, "ms",
                        "-", std::nullopt});
    return 0;
}

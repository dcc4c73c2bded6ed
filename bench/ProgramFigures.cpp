// program_figures --velmora PATH --empty PATH --text PATH --replay PATH --cycles-program PATH --root DIR
//                 [--idle-seconds 60] [--runs 15]
// program_figures --header: the table's header line.
// The figures of the running program, each beside the empty Qt window program (the floor; the start
// also beside the window that shows one line of text, and beside frame_replay, a plain Qt program drawing
// the board's first frame from its description): start to first painted frame, idle CPU time, peak resident
// memory after load, after 1,000 spotlight cycles (board_cycles, painted in virtual time) and after the idle
// run; every program on an offscreen full-HD screen. ROOT must hold a demo office (velmora demo --root ROOT).
#include "ChildProcess.h"
#include "FigureTable.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace tavorin::bench;
using Command = std::vector<std::string>;

namespace {

constexpr double kStartTargetMs = 300;
constexpr double kStartTargetRatio = 1.5;
constexpr double kIdleTargetPercent = 1.0;
constexpr double kRestTargetPercent = 0.3; // a board at rest on a small fanless computer
constexpr double kMemoryTargetMb = 60;
constexpr double kAllowedGrowthMb = 1.0;
constexpr int kSpotlightCycles = 1000;

double megabytes(long kb) {
    return double(kb) / 1024.0;
}

// The least disturbed of several runs: other work on the machine only ever adds time.
double best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

struct FirstFrame {
    double ms = 0;
    double cpuMs = 0; // to the end, which follows the first frame at once
    long peakKb = 0;
};

FirstFrame firstFrame(const Command& command) {
    ChildProcess child(command, true);
    const auto painted = child.waitForLine("first-frame");
    if (!painted) throw std::runtime_error(command[0] + ": no first frame reported");
    const double ms = std::chrono::duration<double, std::milli>(*painted - child.started()).count();
    const ChildProcess::End end = child.wait();
    if (end.status != 0) throw std::runtime_error(command[0] + ": exit status " + std::to_string(end.status));
    return {ms, end.cpuSeconds * 1000.0, end.peakResidentKb};
}

// Start-up of each program, alternated so that all see the same machine, best of `runs`; the first
// run of each only warms the file cache.
std::vector<FirstFrame> startUp(const std::vector<Command>& programs, int runs) {
    for (const Command& program : programs)
        firstFrame(program);
    std::vector<std::vector<FirstFrame>> measured(programs.size());
    for (int i = 0; i < runs; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p)
            measured[p].push_back(firstFrame(programs[p]));
    std::vector<FirstFrame> bests;
    for (const std::vector<FirstFrame>& of : measured) {
        std::vector<double> ms, cpu, kb;
        for (const FirstFrame& r : of) {
            ms.push_back(r.ms);
            cpu.push_back(r.cpuMs);
            kb.push_back(double(r.peakKb));
        }
        bests.push_back(FirstFrame{best(ms), best(cpu), long(best(kb))});
    }
    return bests;
}

struct Idle {
    double percent = 0;     // from 3 s after the start: the first spotlight cycle's decoding included
    double restPercent = 0; // from the end of the demo's first spotlight cycle (14 s): the board at rest
    long peakKb = 0;
};

// Both programs run side by side with every timer live, each measured over `seconds` twice: from a
// settling time of 3 s, and from the end of the board's first spotlight cycle, which decodes once the
// large flags it shows (then kept), so that the second is the board at rest.
std::pair<Idle, Idle> idle(const Command& board, const Command& empty, int seconds) {
    using namespace std::chrono;
    constexpr auto kSettle = std::chrono::seconds(3), kFirstCycle = std::chrono::seconds(20);
    ChildProcess b(board, false);
    ChildProcess e(empty, false);
    const auto start = steady_clock::now();
    struct Sample {
        double board, empty;
        steady_clock::time_point at;
    };
    const auto sampleAt = [&](steady_clock::duration after) {
        std::this_thread::sleep_until(start + after);
        return Sample{b.cpuSeconds(), e.cpuSeconds(), steady_clock::now()};
    };
    const auto percent = [](double from, double to, const Sample& a, const Sample& z) {
        return 100.0 * (to - from) / duration<double>(z.at - a.at).count();
    };
    const Sample s0 = sampleAt(kSettle);
    const Sample r0 = sampleAt(std::max<steady_clock::duration>(kFirstCycle, kSettle));
    const Sample s1 = sampleAt(kSettle + std::chrono::seconds(seconds));
    const Sample r1 = sampleAt(kFirstCycle + std::chrono::seconds(seconds));
    const Idle boardIdle{percent(s0.board, s1.board, s0, s1), percent(r0.board, r1.board, r0, r1),
                         b.peakResidentKb()};
    const Idle emptyIdle{percent(s0.empty, s1.empty, s0, s1), percent(r0.empty, r1.empty, r0, r1),
                         e.peakResidentKb()};
    return {boardIdle, emptyIdle};
}

// The board through its spotlight cycles, painted, in one process: its resident memory in kilobytes
// at each mark it prints ("load", "first-cycle", "end", "peak").
std::map<std::string, long> cycledMemory(const Command& cycles) {
    ChildProcess child(cycles, false);
    std::map<std::string, long> marks;
    while (const auto line = child.readLine()) {
        const std::size_t space = line->find(' ');
        if (space != std::string::npos) marks[line->substr(0, space)] = std::stol(line->substr(space + 1));
    }
    const ChildProcess::End end = child.wait();
    if (end.status != 0 || !marks.count("first-cycle") || !marks.count("end"))
        throw std::runtime_error("board_cycles: exit status " + std::to_string(end.status));
    return marks;
}

std::string text(const char* format, double value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--header") {
        printHeader();
        return 0;
    }
    std::map<std::string, std::string> options{{"--idle-seconds", "60"}, {"--runs", "15"}};
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    if (!options.count("--velmora") || !options.count("--empty") || !options.count("--text") ||
        !options.count("--replay") || !options.count("--cycles-program") || !options.count("--root")) {
        std::fprintf(stderr, "usage: program_figures --velmora PATH --empty PATH --text PATH --replay PATH "
                             "--cycles-program PATH --root DIR [--idle-seconds 60] [--runs 15]\n");
        return 2;
    }
    const Command board{options["--velmora"], "--root", options["--root"]};
    const Command empty{options["--empty"]};
    const Command textWindow{options["--text"]};
    const int idleSeconds = std::stoi(options["--idle-seconds"]);
    QTemporaryDir scratch;
    // An office screen: full HD, offscreen.
    const QString screen = scratch.filePath(QStringLiteral("screen.json"));
    QFile config(screen);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));

    try {
        // The board's first frame as the board describes it once the office is read (virtual time, no
        // step taken), for the plain program to draw.
        const std::string frame = scratch.filePath(QStringLiteral("frame.json")).toStdString();
        const Command dump{
            options["--velmora"], "--root", options["--root"], "--after", "0", "--dump", frame};
        ChildProcess dumping(dump, false);
        if (dumping.wait().status != 0) throw std::runtime_error("velmora --dump: no frame");
        const Command replay{options["--replay"], frame, options["--root"]};
        const std::vector<FirstFrame> started =
            startUp({board, empty, textWindow, replay}, std::stoi(options["--runs"]));
        const FirstFrame& boardStart = started[0];
        const FirstFrame& emptyStart = started[1];
        const FirstFrame& textStart = started[2];
        const FirstFrame& replayStart = started[3];
        printFigure({"start to first painted frame", boardStart.ms, emptyStart.ms, "ms",
                     "<= 1.5x floor, < 300 ms",
                     boardStart.ms <= kStartTargetRatio * emptyStart.ms && boardStart.ms < kStartTargetMs});
        printFigure({"start to first frame, beside one line of text", boardStart.ms, textStart.ms, "ms",
                     "<= 1.5x floor", boardStart.ms <= kStartTargetRatio * textStart.ms});
        // What the content costs a plain Qt program, and the board beside it: references, no targets.
        printFigure({"start: a plain Qt program drawing the same frame", replayStart.ms, emptyStart.ms, "ms",
                     "- (reference)", std::nullopt});
        printFigure(
            {"start beside that plain Qt program", boardStart.ms, replayStart.ms, "ms", "-", std::nullopt});
        printFigure({"start: CPU time to first frame and end", boardStart.cpuMs, emptyStart.cpuMs, "ms", "-",
                     std::nullopt});
        printFigure({"start: CPU time, beside one line of text", boardStart.cpuMs, textStart.cpuMs, "ms", "-",
                     std::nullopt});
        printFigure({"memory: board after load (first frame)", megabytes(boardStart.peakKb),
                     megabytes(emptyStart.peakKb), "MB", "< 60 MB",
                     megabytes(boardStart.peakKb) < kMemoryTargetMb});

        auto cycled = cycledMemory({options["--cycles-program"], "--root", options["--root"], "--cycles",
                                    std::to_string(kSpotlightCycles)});
        // The first cycle decodes the pictures the spotlight shows; growth after it would be a leak.
        const double growth = megabytes(cycled["end"] - cycled["first-cycle"]);
        printFigure({"memory: board after 1000 spotlight cycles", megabytes(cycled["peak"]),
                     megabytes(emptyStart.peakKb), "MB", text("< 60 MB, growth %+.2f MB (<= 1 MB)", growth),
                     megabytes(cycled["peak"]) < kMemoryTargetMb && growth <= kAllowedGrowthMb});

        const auto [boardIdle, emptyIdle] = idle(board, empty, idleSeconds);
        printFigure({"idle CPU, board running " + std::to_string(idleSeconds) + " s", boardIdle.percent,
                     emptyIdle.percent, "%", "< 1% of one core", boardIdle.percent < kIdleTargetPercent});
        printFigure({"idle CPU at rest, " + std::to_string(idleSeconds) + " s after the first spotlight cycle",
                     boardIdle.restPercent, emptyIdle.restPercent, "%", "< 0.3% of one core",
                     boardIdle.restPercent < kRestTargetPercent});
        printFigure({"memory: board after running " + std::to_string(idleSeconds) + " s",
                     megabytes(boardIdle.peakKb), megabytes(emptyIdle.peakKb), "MB", "< 60 MB",
                     megabytes(boardIdle.peakKb) < kMemoryTargetMb});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "program_figures: %s\n", e.what());
        return 1;
    }
    return 0;
}

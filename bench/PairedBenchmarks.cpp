/*
 * Gathers figures added during static initialisation, registers each work body and its floor with
 * Google Benchmark, runs them through a reporter that keeps CPU milliseconds per iteration by
 * name, then prints one table line per figure in the order added. A floor is registered as its
 * figure's name plus " [floor]", and that name is how the two times are found again. Paired
 * figures are judged by their own predicate, Scaled ones by per-item growth from the previous size
 * of their group. Only figures added before runAndPrint are run.
 */
#include "PairedBenchmarks.h"

#include "FigureTable.h"

#include <cstdio>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace tavorin::bench {

namespace {

// Linear work keeps the per-item cost flat. A quadratic step from 1,000 to 10,000 items would
// multiply it by 10, well past 2.
constexpr double kAllowedGrowthPerItem = 2.0;

// A function-local static, so `add` called from other files' static initialisers finds the list
// built, whatever order those files initialise in.
std::vector<std::variant<Paired, Scaled>>& figures() {
    static std::vector<std::variant<Paired, Scaled>> list;
    return list;
}

std::string scaledName(const Scaled& s) {
    return s.group + ", " + std::to_string(s.size) + " " + s.items;
}

std::string floorName(const std::string& name) {
    return name + " [floor]";
}

// The body is copied into the registered lambda. With 0 iterations the library chooses the count.
// The millisecond unit only sets the console display, since Collector computes its own figure.
void registerBody(const std::string& name, const BenchBody& body, int iterations) {
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); });
    b->Unit(benchmark::kMillisecond);
    if (iterations > 0) b->Iterations(iterations);
}

// Keeps the CPU time per iteration of every run, by benchmark name; prints nothing of its own. CPU
// time, not real time: other work on the machine would otherwise weigh on the figure and its floor
// unequally.
class Collector final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    // Aggregate rows such as means are ignored. An errored run sets `failed` and records no time,
    // so its figure is later skipped. For example, 0.5 s of CPU over 20 iterations gives 25 ms.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.run_name.function_name.c_str(),
                             run.error_message.c_str());
                failed = true;
                continue;
            }
            if (run.iterations > 0)
                ms[run.run_name.function_name] = run.cpu_accumulated_time * 1000.0 / run.iterations;
        }
    }
    // Empty when the case never ran (for instance, left out by --benchmark_filter) or when it
    // reported an error.
    std::optional<double> time(const std::string& name) const {
        const auto it = ms.find(name);
        return it == ms.end() ? std::nullopt : std::optional<double>(it->second);
    }

    std::map<std::string, double> ms;
    bool failed = false;
};

} // namespace

void add(Paired figure) {
    figures().emplace_back(std::move(figure));
}
void add(Scaled figure) {
    figures().emplace_back(std::move(figure));
}

int runAndPrint(int argc, char** argv) {
    for (const auto& f : figures()) {
        if (const auto* p = std::get_if<Paired>(&f)) {
            registerBody(p->name, p->work, p->iterations);
            registerBody(floorName(p->name), p->floor, p->iterations);
        } else {
            const auto& s = std::get<Scaled>(f);
            registerBody(scaledName(s), s.work, s.iterations);
            registerBody(floorName(scaledName(s)), s.floor, s.iterations);
        }
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    // Keyed by group, updated only when both times exist, so each size is compared with the last
    // one measured before it in adding order.
    std::map<std::string, std::pair<long, double>> lastPerGroup; // size and ms per item
    for (const auto& f : figures()) {
        if (const auto* p = std::get_if<Paired>(&f)) {
            const auto work = collector.time(p->name);
            const auto floor = collector.time(floorName(p->name));
            // A figure missing either time prints nothing.
            if (!work || !floor) continue;
            printFigure({p->name, *work, *floor, "ms", p->target,
                         p->met ? std::optional<bool>(p->met(*work, *floor)) : std::nullopt});
            continue;
        }
        const auto& s = std::get<Scaled>(f);
        const auto work = collector.time(scaledName(s));
        const auto floor = collector.time(floorName(scaledName(s)));
        if (!work || !floor) continue;
        const double perItem = *work / double(s.size);
        std::string target = "linear";
        bool pass = true;
        // The first size of a group has no predecessor and passes as "linear". Later sizes compare
        // per-item cost: 10 items at 2 ms (0.2 each) then 10,000 at 4,000 ms (0.4 each) gives
        // 2.00x, which still passes.
        if (const auto last = lastPerGroup.find(s.group); last != lastPerGroup.end()) {
            const double growth = perItem / last->second.second;
            char text[96];
            std::snprintf(text, sizeof text, "linear: per item %.2fx of %ld (<= %.0fx)", growth,
                          last->second.first, kAllowedGrowthPerItem);
            target = text;
            pass = growth <= kAllowedGrowthPerItem;
        }
        // The floor ratio is an extra condition: with a ratio of 3, a 40 ms figure over a 10 ms
        // floor fails even when its growth passes.
        if (s.maxFloorRatio > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "; <= %.1fx floor", s.maxFloorRatio);
            target += text;
            pass = pass && *work <= s.maxFloorRatio * *floor;
        }
        // Stored after the checks, so the next bigger size is measured against this one.
        lastPerGroup[s.group] = {s.size, perItem};
        printFigure({scaledName(s), *work, *floor, "ms", target, pass});
    }
    benchmark::Shutdown();
    return collector.failed ? 1 : 0;
}

} // namespace tavorin::bench

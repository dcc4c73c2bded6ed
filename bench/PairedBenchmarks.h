#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace tavorin::bench {

using BenchBody = std::function<void(benchmark::State&)>;

// A figure measured by Google Benchmark beside its floor: the same work done by the barest means
// (one SQL statement, a bare file read, a bare fill). Times are CPU time per iteration.
struct Paired {
    std::string name;
    BenchBody work;
    BenchBody floor;
    std::string target; // "-" with no `met`: shown for reference
    // Whether the figure meets its target, from the two times in milliseconds.
    std::function<bool(double workMs, double floorMs)> met = nullptr;
    int iterations = 0; // 0: as many as Google Benchmark wants
};

// Work that grows with a size. Cases of one group are compared size by size: the cost per item may
// not more than double from one size to the next bigger one (a quadratic step multiplies it by the
// growth of the size).
struct Scaled {
    std::string group; // e.g. "RefreshBoard mode L"
    long size = 0;
    std::string items; // what the size counts, e.g. "currencies"
    BenchBody work;
    BenchBody floor;
    int iterations = 0;
    double maxFloorRatio = 0; // when set, also a target: at most this many times the floor
};

void add(Paired figure);
void add(Scaled figure);

// Runs what was added (the --benchmark_* options apply; --benchmark_filter picks cases) and prints
// one table line per figure, in the order they were added. Returns 1 when a benchmark failed.
int runAndPrint(int argc, char** argv);

} // namespace tavorin::bench

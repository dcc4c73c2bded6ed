// The scale benchmarks (refresh, kiosk page, rate window, market response): one table line each.
#include "PairedBenchmarks.h"

int main(int argc, char** argv) {
    return tavorin::bench::runAndPrint(argc, argv);
}

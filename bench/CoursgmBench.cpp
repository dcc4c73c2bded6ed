// The dirham rate window's load (its combo and grid filled from `cours`), beside one statement that
// reads every column of the same rows.
#include "BenchOffice.h"
#include "PairedBenchmarks.h"
#include "SqliteFloor.h"

#include "ratesheet/Coursgm.h"
#include "startup/SystemPaths.h"

#include <map>
#include <memory>

using namespace tavorin;
using namespace tavorin::bench;

namespace {

// One office per currency count, built on first use and kept for the process, so its setup stays
// outside the timed loops.
BenchOffice& office(int currencies) {
    static std::map<int, std::unique_ptr<BenchOffice>> offices;
    auto& slot = offices[currencies];
    if (!slot) slot = std::make_unique<BenchOffice>(currencies, QStringLiteral("N"));
    return *slot;
}

void loadWindow(benchmark::State& state, BenchOffice& office) {
    // The start procedure runs once per benchmark run; only building and loading the window is
    // timed.
    StartedProgram program(office);
    for (auto _ : state) {
        Coursgm window(program.ctx);
        window.load();
        // Each load must fill exactly one grid row per generated currency.
        if (int(window.gridRows().size()) != office.currencies) state.SkipWithError("rows missing");
    }
}

void readByOneStatement(benchmark::State& state, BenchOffice& office) {
    SqliteFloor db(office.local(paths::paramDirham));
    for (auto _ : state) {
        // The floor: one statement over the same rows without the dirham row, reading every
        // column.
        Statement rows(db, "SELECT * FROM cours WHERE devise <> 'MAD'");
        const int columns = sqlite3_column_count(rows.get());
        std::size_t bytes = 0;
        while (rows.step())
            for (int c = 0; c < columns; ++c) {
                // Fetches the value as text before taking its length, so the floor pays for the
                // text conversion.
                sqlite3_column_text(rows.get(), c);
                bytes += std::size_t(sqlite3_column_bytes(rows.get(), c));
            }
        benchmark::DoNotOptimize(bytes);
    }
}

// Registers at static initialisation: a paired benchmark for 100, 1000 and 10000 currencies.
const bool registered = [] {
    for (const int currencies : {100, 1000, 10000})
        add(Scaled{"coursgm load", currencies, "currencies",
                   [=](benchmark::State& s) { loadWindow(s, office(currencies)); },
                   [=](benchmark::State& s) { readByOneStatement(s, office(currencies)); }});
    return true;
}();

} // namespace

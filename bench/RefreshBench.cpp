// RefreshBoard of layout 1 in database modes "L" (copy from the back office) and "F" (import the rate
// file), beside the same work done the barest way.
#include "BenchOffice.h"
#include "PairedBenchmarks.h"
#include "SqliteFloor.h"

#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/SystemPaths.h"

#include <QFile>

#include <map>
#include <memory>

using namespace tavorin;
using namespace tavorin::bench;

namespace {

const QString kRateFile = QStringLiteral("C:\\tavorin\\cours.txt");

// Offices are made once per size and mode: Google Benchmark may call a body several times.
BenchOffice& office(int currencies, const QString& mode) {
    static std::map<std::pair<int, QString>, std::unique_ptr<BenchOffice>> offices;
    auto& slot = offices[{currencies, mode}];
    if (!slot) slot = std::make_unique<BenchOffice>(currencies, mode);
    return *slot;
}

void refreshBoard(benchmark::State& state, BenchOffice& office) {
    StartedProgram program(office);
    BoardEngine board(program.ctx, layoutFor(1, Edition::Velmora));
    board.load();
    for (auto _ : state)
        board.refreshBoard();
    if (board.dump()[QStringLiteral("state")].toObject()[QStringLiteral("failure")].toBool())
        state.SkipWithError("the refresh reported a failure (see journal.log)");
}

// What a board shows after its sync: the first fifteen rows.
const char* const kShownRows = "SELECT * FROM cours WHERE devise <> 'MAD' ORDER BY nombreTC LIMIT 15";

// Mode "L" as one statement over both files. A refresh opens the keyed back-office file each time (its
// key derivation is a fixed part of the cost), so the floor attaches it each time too.
void copyByOneStatement(benchmark::State& state, BenchOffice& office) {
    SqliteFloor db(office.local(paths::paramDirham));
    const QString backOffice = office.local(paths::backOfficeLocal);
    for (auto _ : state) {
        db.run("ATTACH DATABASE ? AS bo KEY ?", {backOffice, QStringLiteral("mirtez")});
        db.run("UPDATE cours SET "
               "Prix_Achat = (SELECT b.Prix_Achat FROM bo.cours b WHERE b.devise = cours.devise), "
               "Prix_Vente = (SELECT b.Prix_Vente FROM bo.cours b WHERE b.devise = cours.devise) "
               "WHERE devise <> 'MAD' AND devise IN (SELECT devise FROM bo.cours)");
        db.run("DETACH DATABASE bo");
        db.run(kShownRows);
    }
}

// Mode "F" as a bare read of the file and one prepared statement run for each line, in one
// transaction.
void importByOneStatement(benchmark::State& state, BenchOffice& office) {
    SqliteFloor db(office.local(paths::paramDirham));
    const QString path = office.local(kRateFile);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("rate file");
        const QByteArray text = file.readAll();
        db.run("BEGIN");
        Statement update(db, "UPDATE cours SET Prix_Achat = ?, Prix_Vente = ? WHERE devise = ?");
        for (const QByteArray& line : text.split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(':');
            if (fields.size() < 3) continue;
            update.bind(1, std::int64_t(fields[1].toDouble() * 10000 + 0.5));
            update.bind(2, std::int64_t(fields[2].toDouble() * 10000 + 0.5));
            update.bind(3, QString::fromLatin1(fields[0]));
            update.step();
            update.reset();
        }
        db.run("COMMIT");
        db.run(kShownRows);
    }
}

const bool registered = [] {
    for (const char* const name : {"L", "F"}) {
        const QString mode = QLatin1String(name);
        const auto floor = mode == QLatin1String("L") ? copyByOneStatement : importByOneStatement;
        for (const int currencies : {10, 1000, 10000, 100000})
            add(Scaled{std::string("RefreshBoard mode ") + name, currencies, "currencies",
                       [=](benchmark::State& s) { refreshBoard(s, office(currencies, mode)); },
                       [=](benchmark::State& s) { floor(s, office(currencies, mode)); },
                       currencies >= 100000 ? 3 : 0,
                       // One transaction per sync step and statements prepared once keep a big back
                       // office near the bare copy.
                       mode == QLatin1String("L") && currencies == 10000 ? 3.0 : 0.0});
    }
    return true;
}();

} // namespace

// RefreshBoard in database mode "L" against the copy done by one SQL statement over both files.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextFile.h"
#include "startup/AppContext.h"
#include "startup/OfficeSetup.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace tavorin;

namespace {

std::vector<CurrencySeed> currencies(int count, double shift) {
    std::vector<CurrencySeed> list;
    list.reserve(count + 1);
    for (int i = 1; i <= count; ++i) {
        const QString code = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
        list.push_back({code, QStringLiteral("DEVISE ") + code, i, 1, 1, Money::fromDouble(1 + i * 0.001 + shift),
                        Money::fromDouble(1.1 + i * 0.001 + shift)});
    }
    list.push_back({QStringLiteral("MAD"), QStringLiteral("1 NATIONAL MONNAIE"), 0, 1, 1, Money(), Money()});
    return list;
}

// A program folder whose parameter and back-office files each hold `count` currencies.
struct Office {
    explicit Office(int count) : drives(dir.path()) {
        QDir().mkpath(dir.path() + QStringLiteral("/tavorin"));
        QDir().mkpath(dir.path() + QStringLiteral("/Program Files/changes"));
        writeTextFileAtomic(drives.resolve(paths::config), QStringLiteral("Bench\r\n\r\n\r\nModele 1\r\n\r\nL\r\n"),
                            TextEncoding::Windows1252);
        auto param = createDatabase(drives.resolve(paths::paramDirham));
        schema::ensure(*param);
        writeSettingsRecord(*param, {});
        addCurrencies(*param, currencies(count, 0), true);
        auto backOffice = createDatabase(drives.resolve(paths::backOfficeLocal), paths::backOfficeConnect);
        schema::ensure(*backOffice);
        addCurrencies(*backOffice, currencies(count, 0.5), true);
    }
    QTemporaryDir dir;
    DriveMap drives;
};

void BM_RefreshBoardModeL(benchmark::State& state) {
    Office office(int(state.range(0)));
    ManualClock clock;
    ScriptedDialogs dialogs;
    AppContext ctx(Edition::Velmora, office.drives, SiteSettings(), clock, clock, dialogs);
    startUp(ctx);
    BoardEngine board(ctx, layoutFor(1, Edition::Velmora));
    board.load();
    for (auto _ : state) board.refreshBoard();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// The floor: the same copy as one statement over both files. A refresh must open the keyed
// back-office file each time (its key derivation is most of the cost), so the floor attaches it each
// time too; with state.range(1) == 0 it stays attached, to show the statement alone.
void BM_OneStatementFloor(benchmark::State& state) {
    Office office(int(state.range(0)));
    sqlite3* db = nullptr;
    check(sqlite3_open(office.drives.resolve(paths::paramDirham).toUtf8().constData(), &db), db);
    const QByteArray attach = "ATTACH DATABASE '" + office.drives.resolve(paths::backOfficeLocal).toUtf8() +
                              "' AS bo KEY 'mirtez'";
    const bool reattach = state.range(1) != 0;
    check(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), db);
    const char* copy = "UPDATE cours SET "
                       "Prix_Achat = (SELECT b.Prix_Achat FROM bo.cours b WHERE b.devise = cours.devise), "
                       "Prix_Vente = (SELECT b.Prix_Vente FROM bo.cours b WHERE b.devise = cours.devise) "
                       "WHERE devise <> 'MAD' AND devise IN (SELECT devise FROM bo.cours)";
    for (auto _ : state) {
        if (reattach) {
            check(sqlite3_exec(db, "DETACH DATABASE bo", nullptr, nullptr, nullptr), db);
            check(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), db);
        }
        check(sqlite3_exec(db, copy, nullptr, nullptr, nullptr), db);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_RefreshBoardModeL)->ArgName("rows")->Arg(15)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneStatementFloor)
    ->ArgNames({"rows", "open"})
    ->ArgsProduct({{15, 1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

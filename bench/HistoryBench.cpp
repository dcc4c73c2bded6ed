// The price history's cost: the board's refresh with the guard and the history written beside the same
// refresh without them (history triggers dropped, no guard), the rate-file import alone likewise, each
// iteration doing both, and a month's export out of a year of minute-by-minute history.
#include "BenchOffice.h"
#include "PairedBenchmarks.h"

#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "boards/SyncSteps.h"
#include "history/HistoryExport.h"
#include "history/HistoryText.h"
#include "history/PriceHistory.h"
#include "platform/TextFile.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace tavorin;
using namespace tavorin::bench;

namespace {

// A parameter database of `currencies` rows and two rate files whose prices differ by 1 %, so that
// every refresh changes every price.
struct RefreshOffice {
    RefreshOffice(int currencies, bool recorded) : recorded(recorded) {
        db = createDatabase(dir.filePath(QStringLiteral("PARAM.mdb")));
        schema::ensure(*db);
        if (!recorded) {
            db->execute(QStringLiteral("DROP TRIGGER cours_price_update"));
            db->execute(QStringLiteral("DROP TRIGGER cours_price_insert"));
        }
        db->beginTransaction();
        for (int i = 0; i < currencies; ++i)
            db->execute(
                QStringLiteral(
                    "INSERT INTO cours (devise, nombreTC, Prix_Achat, Prix_Vente) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), i, std::int64_t(100000),
                 std::int64_t(101000)});
        db->commit();
        for (int f = 0; f < 2; ++f) {
            QByteArray text;
            for (int i = 0; i < currencies; ++i)
                text += QStringLiteral("C%1:%2:%3\r\n")
                            .arg(i, 5, 10, QLatin1Char('0'))
                            .arg(f ? 10.1 : 10.0)
                            .arg(f ? 10.2 : 10.1)
                            .toLatin1();
            QFile file(dir.filePath(QStringLiteral("cours%1.txt").arg(f)));
            if (file.open(QIODevice::WriteOnly)) file.write(text);
        }
    }
    void prepare() {}
    // Imports the other file than last time, so that every price changes every time, stamped now.
    void refresh() {
        const QString file = dir.filePath(QStringLiteral("cours%1.txt").arg(turn++ % 2));
        const PriceStamp stamp{QStringLiteral("fichier"), QDateTime::currentDateTime(),
                               recorded ? std::optional<double>(50.0) : std::nullopt};
        failed_ = !importRateFile(*db, file, file, stamp).ok() || failed_;
    }
    bool failed() const { return failed_; }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    bool recorded;
    int turn = 0;
    bool failed_ = false;
};

// The board's own refresh of layout 1 in mode "F", the rate file moving every price by some 8 % each
// time: what a board does every interval, drawing aside.
class BoardOffice {
public:
    BoardOffice(int currencies, bool recorded) : office_(currencies, QStringLiteral("F")) {
        if (!recorded) {
            auto param = openDatabase(office_.local(paths::paramDirham));
            param->execute(QStringLiteral("DROP TRIGGER cours_price_update"));
            param->execute(QStringLiteral("DROP TRIGGER cours_price_insert"));
        }
        program_ = std::make_unique<StartedProgram>(
            office_, recorded ? QStringLiteral("kiosk_browser=none\nmax_move_percent=50")
                              : QStringLiteral("kiosk_browser=none"));
        board_ = std::make_unique<BoardEngine>(program_->ctx, layoutFor(1, Edition::Velmora));
        board_->load();
        for (const double shift : {0.25, 0.35}) {
            QString text;
            for (int i = 1; i <= currencies; ++i)
                text += currencyCode(i) + QLatin1Char(':') +
                        Money::fromDouble(1 + (i % 1000) * 0.001 + shift).plainText(QLatin1Char('.')) +
                        QLatin1Char(':') +
                        Money::fromDouble(1.1 + (i % 1000) * 0.001 + shift).plainText(QLatin1Char('.')) +
                        QStringLiteral("\r\n");
            rateFiles_.push_back(text);
        }
    }
    // The next file and the next minute, outside the measure.
    void prepare() {
        writeTextFileAtomic(office_.local(QStringLiteral("C:\\tavorin\\cours.txt")), rateFiles_[turn_++ % 2],
                            TextEncoding::Windows1252);
        program_->clock.advance(60'000);
    }
    void refresh() { board_->refreshBoard(); }
    bool failed() const {
        return board_->dump()[QStringLiteral("state")].toObject()[QStringLiteral("failure")].toBool();
    }

private:
    BenchOffice office_;
    std::unique_ptr<StartedProgram> program_;
    std::unique_ptr<BoardEngine> board_;
    QStringList rateFiles_;
    int turn_ = 0;
};

// Offices are made once per size: Google Benchmark may call a body several times.
template <typename Office> Office& office(int currencies, bool recorded) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Office>> offices;
    auto& slot = offices[{currencies, recorded}];
    if (!slot) slot = std::make_unique<Office>(currencies, recorded);
    return *slot;
}

// Both offices refresh in every iteration, the one measured and the other with the clock paused, so
// that whatever else the machine does weighs on the figure and on its floor alike.
template <typename Office> void refreshBoth(benchmark::State& state, int currencies, bool measureRecorded) {
    Office& measured = office<Office>(currencies, measureRecorded);
    Office& other = office<Office>(currencies, !measureRecorded);
    for (auto _ : state) {
        state.PauseTiming();
        measured.prepare();
        other.prepare();
        state.ResumeTiming();
        measured.refresh();
        state.PauseTiming();
        other.refresh();
        state.ResumeTiming();
    }
    if (measured.failed() || other.failed()) state.SkipWithError("a refresh reported a failure");
}

// A year of one change a minute, one currency after another.
Database& yearOfHistory() {
    static QTemporaryDir dir;
    static std::unique_ptr<Database> db;
    if (db) return *db;
    db = createDatabase(dir.filePath(QStringLiteral("PARAM.mdb")));
    schema::ensure(*db);
    db->beginTransaction();
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    for (int minute = 0; minute < 525'600; ++minute)
        db->execute(QStringLiteral("INSERT INTO cours_history VALUES (?, ?, ?, ?, ?, ?, 'marché')"),
                    {historyTime(start.addSecs(60LL * minute)), QStringLiteral("C%1").arg(minute % 20),
                     std::int64_t(100000 + minute % 97), std::int64_t(100000 + minute % 89),
                     std::int64_t(101000 + minute % 97), std::int64_t(101000 + minute % 89)});
    db->commit();
    return *db;
}

// What `velmora history --csv FILE --from 01/06/2025 --to 30/06/2025` does once its office is open.
void monthExport(benchmark::State& state) {
    Database& db = yearOfHistory();
    const QString csv = QDir::temp().filePath(QStringLiteral("tavorin-bench-history.csv"));
    for (auto _ : state) {
        QFile out(csv);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !writeHistoryCsv(db, QDate(2025, 6, 1), QDate(2025, 6, 30), out) || !out.flush())
            state.SkipWithError("export");
    }
    QFile::remove(csv);
}

// The bare count of the same month's rows, read in the order they were written.
void monthCount(benchmark::State& state) {
    Database& db = yearOfHistory();
    for (auto _ : state)
        db.openRecordset(QStringLiteral("SELECT count(*) FROM cours_history WHERE time >= ? AND time < ?"),
                         {QStringLiteral("2025-06-01T00:00:00"), QStringLiteral("2025-07-01T00:00:00")},
                         RecordsetKind::Snapshot)
            ->close();
}

const bool registered = [] {
    for (const int currencies : {10, 10000})
        add(Paired{"board refresh with guard + history, " + std::to_string(currencies) + " currencies",
                   [=](benchmark::State& s) { refreshBoth<BoardOffice>(s, currencies, true); },
                   [=](benchmark::State& s) { refreshBoth<BoardOffice>(s, currencies, false); },
                   "<= 1.5x the refresh without",
                   [](double work, double floor) { return work <= 1.5 * floor; },
                   currencies >= 10000 ? 20 : 0});
    for (const int currencies : {10, 10000})
        add(Paired{"rate-file import with guard + history, " + std::to_string(currencies) + " currencies",
                   [=](benchmark::State& s) { refreshBoth<RefreshOffice>(s, currencies, true); },
                   [=](benchmark::State& s) { refreshBoth<RefreshOffice>(s, currencies, false); },
                   // The import alone, where the whole cost of the records lies.
                   "<= 1.5x the import without",
                   [](double work, double floor) { return work <= 1.5 * floor; },
                   // Enough refreshes that the figure does not move with the history's first pages.
                   currencies >= 10000 ? 40 : 0});
    add(Paired{"history: a month's CSV export of 525,600 rows", monthExport, monthCount, "< 0.5 s",
               [](double work, double) { return work < 500; }, 3});
    return true;
}();

} // namespace

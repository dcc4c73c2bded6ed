// A board that the start left the history's pruning to prunes after its first frame, a slice at each
// step of its timers, until only what the site's reach keeps is left; then once a day.
#include "BoardTestSupport.h"

#include "boards/HistoryUpkeep.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin::test {
namespace {

qint64 historyRows(OfficeFixture& office) {
    auto rs = office.param().openRecordset(QStringLiteral("select count(*) from cours_history"), {},
                                           RecordsetKind::Snapshot);
    return *rs->value(0).toInteger();
}

// `count` changes of EUR, a minute apart from `from` on.
void writeOldChanges(OfficeFixture& office, const QDateTime& from, int count) {
    auto db = openDatabase(office.drives.resolve(paths::paramDirham));
    db->execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < count; ++i)
        db->execute(QStringLiteral("INSERT INTO cours_history VALUES (?, 'EUR', 10, 10, 11, 11, 'fichier')"),
                    {from.addSecs(60 * i).toString(Qt::ISODate)});
    db->execute(QStringLiteral("COMMIT"));
}

TEST(HistoryUpkeep, ABoardPrunesAfterItsFirstFrameASliceAtATime) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("N"), 0);
    office.writeSite(QStringLiteral("history_days=30\n"));
    // Written in time order, as a board writes them: changes of long ago, then some of 29 days ago (the
    // demo's changes of today go first).
    openDatabase(office.drives.resolve(paths::paramDirham))->execute(QStringLiteral("DELETE FROM cours_history"));
    const int old = 3 * HistoryUpkeep::kSliceRows + 17, recent = 50;
    writeOldChanges(office, office.clock.now().addDays(-400), old);
    writeOldChanges(office, office.clock.now().addDays(-29).addSecs(3600), recent);
    AppContext& ctx = office.newContext();
    ASSERT_EQ(startUp(ctx, HistoryPruning::Later).kind, StartDecision::Kind::Board);
    BoardEngine board(ctx, layoutFor(1, ctx.edition));
    board.load();
    const qint64 before = historyRows(office);
    ASSERT_EQ(before, old + recent) << "pruned before the board was shown";

    office.clock.advance(HistoryUpkeep::kFirstStepMs - 1);
    EXPECT_EQ(historyRows(office), before);
    std::vector<qint64> counts{before};
    for (int step = 0; step < 10; ++step) {
        office.clock.advance(step == 0 ? 1 : HistoryUpkeep::kStepMs);
        counts.push_back(historyRows(office));
    }
    for (std::size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i - 1] - counts[i], HistoryUpkeep::kSliceRows) << "more than a slice in one step";
    // EUR keeps its last change before the cut (it says the price in force at the cut); the changes of
    // 29 days ago are within the reach.
    const qint64 left = counts.back();
    EXPECT_EQ(left, before - (old - 1));
    EXPECT_TRUE(office.journalLines().filter(QStringLiteral("Historique")).isEmpty())
        << office.journalLines().join(QLatin1Char('\n')).toStdString();
}

// Once nothing is left, the upkeep steps again a day later: the changes that fell out of the reach
// meanwhile go, but the last, which now says the price in force at the cut. While the board is busy
// refreshing, a step waits for the next turn of its timer.
TEST(HistoryUpkeep, ThenItPrunesOnceADayAndWaitsOutARefresh) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("N"), 0);
    office.writeSite(QStringLiteral("history_days=30\n"));
    openDatabase(office.drives.resolve(paths::paramDirham))->execute(QStringLiteral("DELETE FROM cours_history"));
    const int recent = 50;
    writeOldChanges(office, office.clock.now().addDays(-29).addSecs(3600), recent);
    AppContext& ctx = office.newContext();
    startUp(ctx, HistoryPruning::Later);
    bool refreshing = false;
    HistoryUpkeep upkeep(ctx, [&] { return refreshing; });
    upkeep.timer().attach(&office.clock);
    office.clock.advance(HistoryUpkeep::kFirstStepMs + HistoryUpkeep::kStepMs);
    EXPECT_EQ(historyRows(office), recent) << "within the reach";

    office.clock.advance(HistoryUpkeep::kDailyMs);
    EXPECT_EQ(historyRows(office), recent) << "29 days and 23 hours old: still within the reach";
    refreshing = true;
    office.clock.advance(HistoryUpkeep::kDailyMs);
    EXPECT_EQ(historyRows(office), recent) << "a step during a refresh";
    refreshing = false;
    office.clock.advance(HistoryUpkeep::kDailyMs);
    EXPECT_EQ(historyRows(office), 1);

    // Another program drops the history under the running board: the step's refusal is journaled once,
    // not at every day's step.
    office.param().execute(QStringLiteral("DROP TABLE cours_history"));
    for (int day = 0; day < 3; ++day) office.clock.advance(HistoryUpkeep::kDailyMs);
    EXPECT_EQ(office.journalLines().filter(QStringLiteral("Historique des cours")).size(), 1)
        << office.journalLines().join(QLatin1Char('\n')).toStdString();
    upkeep.timer().attach(nullptr);
}

// The start of the other commands (and a board started without the upkeep) still prunes within itself.
TEST(HistoryUpkeep, AStartThatKeepsThePruningDoesItAndNoBoardTimerIsLeft) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("N"), 0);
    office.writeSite(QStringLiteral("history_days=30\n"));
    writeOldChanges(office, office.clock.now().addDays(-400), 100);
    const qint64 written = [&] {
        auto db = openDatabase(office.drives.resolve(paths::paramDirham));
        auto rs = db->openRecordset(QStringLiteral("select count(*) from cours_history"), {}, RecordsetKind::Snapshot);
        return *rs->value(0).toInteger();
    }();
    auto board = startBoard(office);
    EXPECT_EQ(historyRows(office), written - 99);
    EXPECT_FALSE(office.ctx().historyPruningLeft);
}

} // namespace
} // namespace tavorin::test

// The parameter database refusing writes: a read-only file or folder, a disk that fills up during a
// back-office copy or during a save of the display settings. Nothing may be half-written, the board
// keeps its rows and runs on, the journal says why, and the settings dialog never reports a save that
// did not happen.
#include "reliability/support/DiskBudget.h"
#include "reliability/support/FilePermissions.h"
#include "reliability/support/ReliabilityOffice.h"
#include "settings/BoardApplier.h"
#include "settings/Form2.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

constexpr int kMinute = 60000;

std::pair<Money, Money> generation(const QString& code, int g) {
    return generationPrices(code, g);
}

ShownPrices expectedFor(ReliabilityOffice& office, int g) {
    return expectedTexts(office.shownPrices(), office.ctx().formats,
                         [g](const QString& code) { return generation(code, g); });
}

bool journalMentions(const QStringList& lines, const char* what) {
    for (const QString& line : lines)
        if (line.contains(QLatin1String(what))) return true;
    return false;
}

// Field 3 (table_ms) of the stored settings record, read on a connection of its own.
std::int64_t storedTableMs(const ReliabilityOffice& office) {
    return office.openParam()
        ->openRecordset(QStringLiteral("select * from param"))
        ->value(3)
        .toInteger()
        .value_or(-1);
}

// A board in mode L that reloads every minute, started on the back office's first generation.
void startInModeL(ReliabilityOffice& office) {
    office.writeStandardConfig(1, QStringLiteral("L"), 1);
    office.writeSite(QStringLiteral("busy_timeout_ms=300\n"));
    office.makeBackOffice([](const QString& code) { return generation(code, 1); });
    office.startBoard();
}

QString savedMessage() {
    return QStringLiteral("Paramétres enregistrés avec succès");
}

TEST(ReadOnlyParam, AFileReadOnlyFromTheStartRefusesEveryWriteUntilTheNextStart) {
    ReliabilityOffice office;
    office.writeStandardConfig(1, QStringLiteral("L"), 1);
    office.makeBackOffice([](const QString& code) { return generation(code, 1); });
    const StoredPrices stored = office.storedPrices();
    {
        WithoutWritePermission readOnly(office.paramFile());
        BoardEngine& board = office.startBoard();
        const ShownPrices shown = office.shownPrices();
        EXPECT_EQ(shown.at(QStringLiteral("EUR")).first,
                  office.ctx().formats.money3(stored.at(QStringLiteral("EUR")).first))
            << "the stored prices, since the copy could not be stored";
        EXPECT_TRUE(office.marked());
        EXPECT_TRUE(journalMentions(office.journalLines(), "3027"))
            << office.journalLines().join('\n').toStdString();
        const qsizetype journaled = office.journalLines().size();

        office.clock.advance(5 * kMinute);
        EXPECT_FALSE(board.ended());
        EXPECT_EQ(office.shownPrices(), shown);
        EXPECT_EQ(office.journalLines().size(), journaled) << "the same failure is journaled once";

        Form2 dialog(office.ctx(), settingsApplier(board));
        dialog.load();
        dialog.T3 = QStringLiteral("7000");
        dialog.applyAndSave();
        ASSERT_FALSE(office.dialogs.messages().empty());
        EXPECT_NE(office.dialogs.messages().back().text, savedMessage());
        EXPECT_EQ(office.dialogs.messages().back().icon, MessageIcon::Exclamation);
        EXPECT_TRUE(journalMentions(office.journalSince(journaled), "enregistrement"));
    }
    EXPECT_EQ(office.storedPrices(), stored);
    EXPECT_EQ(storedTableMs(office), SettingsRecord{}.tableMs);

    // The connection opened on a read-only file stays read-only; the next start copies cleanly.
    office.startBoard();
    EXPECT_FALSE(office.marked());
    EXPECT_EQ(office.shownPrices(), expectedFor(office, 1));
}

TEST(ReadOnlyParam, AFolderReadOnlyWhileRunningFailsTheCopyUntilItIsWritableAgain) {
    ReliabilityOffice office;
    startInModeL(office);
    const ShownPrices good = office.shownPrices();
    const StoredPrices stored = office.storedPrices();
    // An office that has run a while has its journal already; a new one could not be made here.
    office.root.write(QStringLiteral("tavorin/journal.log"), {});
    {
        WithoutWritePermission readOnly(QFileInfo(office.paramFile()).path());
        office.makeBackOffice([](const QString& code) { return generation(code, 2); });
        office.clock.advance(kMinute);
        EXPECT_FALSE(office.board().ended());
        EXPECT_EQ(office.shownPrices(), good);
        EXPECT_TRUE(office.marked());
        EXPECT_TRUE(journalMentions(office.journalLines(), "Base OBRAVEN"));
    }
    EXPECT_EQ(office.storedPrices(), stored);
    office.clock.advance(kMinute);
    EXPECT_FALSE(office.marked());
    EXPECT_EQ(office.shownPrices(), expectedFor(office, 2));
}

// The price changes the history holds.
std::int64_t historyRows(const ReliabilityOffice& office) {
    auto rs = office.openParam()->openRecordset(QStringLiteral("select count(*) from cours_history"), {},
                                                RecordsetKind::Snapshot);
    return rs->value(0).toInteger().value_or(-1);
}

// How full the disk gets: the budget is this share of what the operation writes when there is room,
// so that the failure comes at every stage (the rollback journal's header, its pages, the database's
// own pages at commit, the very last write).
struct Fill {
    const char* name;
    double share;
};

const Fill kFills[] = {{"Nothing", 0},          {"AnEighth", 0.125},     {"AQuarter", 0.25},
                       {"Half", 0.5},           {"ThreeQuarters", 0.75}, {"SevenEighths", 0.875},
                       {"AllButTheLastByte", 1}};

std::int64_t budgetFor(const Fill& fill, std::int64_t written) {
    return fill.share >= 1 ? written - 1 : std::int64_t(double(written) * fill.share);
}

void PrintTo(const Fill& c, std::ostream* os) {
    *os << c.name;
}

class FullDiskDuringCopy : public testing::TestWithParam<Fill> {
protected:
    static void SetUpTestSuite() { DiskBudget::install(); }
};

TEST_P(FullDiskDuringCopy, WritesAllPricesOrNoneAndRecoversOnceThereIsRoom) {
    ReliabilityOffice office;
    startInModeL(office);
    std::int64_t written = 0;
    {
        DiskBudget room(office.paramFile(), std::int64_t(1) << 40);
        office.makeBackOffice([](const QString& code) { return generation(code, 2); });
        office.clock.advance(kMinute);
        written = room.used();
    }
    ASSERT_GT(written, 0);
    ASSERT_FALSE(office.marked());
    const ShownPrices good = office.shownPrices();
    ASSERT_EQ(good, expectedFor(office, 2));
    const StoredPrices stored = office.storedPrices();
    const std::int64_t changes = historyRows(office);
    const qsizetype journaled = office.journalLines().size();
    {
        DiskBudget full(office.paramFile(), budgetFor(GetParam(), written));
        office.makeBackOffice([](const QString& code) { return generation(code, 3); });
        office.clock.advance(kMinute);
        EXPECT_GT(full.refusedWrites(), 0);
        EXPECT_FALSE(office.board().ended());
        EXPECT_EQ(office.shownPrices(), good) << "the board keeps its last rows";
        EXPECT_TRUE(office.marked());
        EXPECT_TRUE(journalMentions(office.journalSince(journaled), "disk is full"))
            << office.journalSince(journaled).join('\n').toStdString();
        office.clock.advance(kMinute); // still full: the board runs on
        EXPECT_EQ(office.shownPrices(), good);
    }
    EXPECT_EQ(office.storedPrices(), stored) << "no price half-written";
    EXPECT_EQ(historyRows(office), changes) << "no history row without its price";
    office.clock.advance(kMinute);
    EXPECT_FALSE(office.marked()) << "the next clean refresh clears the mark";
    EXPECT_EQ(office.shownPrices(), expectedFor(office, 3));
    EXPECT_GT(historyRows(office), changes) << "the copy's changes, with their prices";
}

INSTANTIATE_TEST_SUITE_P(Fills, FullDiskDuringCopy, testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

class FullDiskDuringSettingsSave : public testing::TestWithParam<Fill> {
protected:
    static void SetUpTestSuite() { DiskBudget::install(); }
};

TEST_P(FullDiskDuringSettingsSave, IsToldAndStoresNothingThenSavesOnceThereIsRoom) {
    ReliabilityOffice office;
    startInModeL(office);
    Form2 dialog(office.ctx(), settingsApplier(office.board()));
    dialog.load();
    std::int64_t written = 0;
    {
        DiskBudget room(office.paramFile(), std::int64_t(1) << 40);
        dialog.T3 = QStringLiteral("6000");
        dialog.applyAndSave();
        written = room.used();
    }
    ASSERT_GT(written, 0);
    ASSERT_EQ(storedTableMs(office), 6000);
    const qsizetype journaled = office.journalLines().size();
    {
        DiskBudget full(office.paramFile(), budgetFor(GetParam(), written));
        dialog.T3 = QStringLiteral("7000");
        dialog.applyAndSave();
        EXPECT_GT(full.refusedWrites(), 0);
        EXPECT_NE(office.dialogs.messages().back().text, savedMessage());
        EXPECT_TRUE(office.dialogs.messages().back().text.contains(QLatin1String("disk is full")));
        EXPECT_TRUE(journalMentions(office.journalSince(journaled), "enregistrement"));
        office.clock.advance(kMinute);
        EXPECT_FALSE(office.board().ended());
    }
    EXPECT_EQ(storedTableMs(office), 6000) << "the record as it was";
    dialog.applyAndSave();
    EXPECT_EQ(office.dialogs.messages().back().text, savedMessage());
    EXPECT_EQ(storedTableMs(office), 7000);
}

INSTANTIATE_TEST_SUITE_P(Fills, FullDiskDuringSettingsSave, testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavorin::test

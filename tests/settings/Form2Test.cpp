// The display settings dialog on a fixture: load, save, and the record reaching the board on screen.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "settings/BoardApplier.h"
#include "settings/Form2.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

struct Stored {
    FieldValue field(int position) {
        auto rs = office->openParam()->openRecordset(QStringLiteral("select * from param"));
        return rs->value(position);
    }
    OfficeFixture* office;
};

TEST(Form2, MessageSplitsAtItsFirstCarriageReturnAndRoundTrips) {
    struct Case {
        QString message, head, edited;
    };
    const Case cases[] = {
        {QStringLiteral("Bienvenue"), QString(), QStringLiteral("Bienvenue")},
        {QStringLiteral("Ligne un\r\nLigne deux"), QStringLiteral("Ligne un\r"), QStringLiteral("\nLigne deux")},
        {QStringLiteral("A\rB\rC"), QStringLiteral("A\r"), QStringLiteral("B\rC")},
    };
    for (const Case& c : cases) {
        OfficeFixture office;
        SettingsRecord record;
        record.message = c.message;
        office.writeSettings(record);
        AppContext& ctx = office.newContext();
        startUp(ctx);
        Form2 dialog(ctx, {});
        dialog.load();
        EXPECT_EQ(dialog.T4, c.head);
        EXPECT_EQ(dialog.T44, c.edited);
        dialog.applyAndSave();
        EXPECT_EQ(Stored{&office}.field(4).toText(), c.message) << "saved unchanged";
        dialog.T44 = QStringLiteral("\nautre");
        dialog.applyAndSave();
        EXPECT_EQ(Stored{&office}.field(4).toText(), c.head + QStringLiteral("\nautre")) << "only the edited part";
    }
}

TEST(Form2, TextsThatAreNoNumberLeaveTheirFieldAndTheRestIsStored) {
    OfficeFixture office;
    AppContext& ctx = office.newContext();
    startUp(ctx);
    Form2 dialog(ctx, {});
    dialog.load();
    EXPECT_EQ(dialog.T2, "1000");
    EXPECT_EQ(dialog.swatches[2], SettingsRecord{}.colorTableText);
    dialog.T1 = QStringLiteral("7");
    dialog.T2 = QStringLiteral("abc");
    dialog.T3 = QStringLiteral("2500,4");
    office.dialogs.queueColor(0x00112233);
    dialog.pick(0);
    dialog.pick(1); // the chooser cancelled: the swatch keeps its colour
    dialog.applyAndSave();
    dialog.applyAndSave();
    Stored stored{&office};
    EXPECT_EQ(stored.field(1).toInteger(), 7);
    EXPECT_EQ(stored.field(2).toInteger(), 1000) << "abc leaves field 2 as it was";
    EXPECT_EQ(stored.field(3).toInteger(), 2500);
    EXPECT_EQ(stored.field(6).toInteger(), 0x00112233);
    EXPECT_EQ(stored.field(7).toInteger(), SettingsRecord{}.colorHeadings);
    ASSERT_EQ(office.dialogs.messages().size(), 2u) << "saving twice shows the message twice";
    EXPECT_EQ(office.dialogs.messages()[0].text, QStringLiteral("Paramétres enregistrés avec succès"));
    EXPECT_EQ(office.dialogs.messages()[0].icon, MessageIcon::Information);
}

TEST(Form2, NoSettingsRowStoresNothingButStillReports) {
    OfficeFixture office;
    office.openParam()->execute(QStringLiteral("delete from param"));
    AppContext& ctx = office.newContext();
    startUp(ctx);
    bool applied = false;
    Form2 dialog(ctx, [&] { applied = true; });
    dialog.load();
    EXPECT_EQ(dialog.T1, "0");
    dialog.T1 = QStringLiteral("9");
    dialog.applyAndSave();
    EXPECT_EQ(office.dialogs.messages().size(), 1u);
    EXPECT_FALSE(applied);
    EXPECT_TRUE(office.openParam()->openRecordset(QStringLiteral("select * from param"))->eof());
}

class Form2OnABoard : public ::testing::Test {
protected:
    void start(int layout) {
        office.writeStandardConfig(layout, QStringLiteral("N"));
        AppContext& ctx = office.newContext();
        const StartDecision d = startUp(ctx);
        board = std::make_unique<BoardEngine>(ctx, layoutFor(d.layout, ctx.edition));
        board->load();
    }
    Color rowColor(int row) const { return board->form()(QStringLiteral("ACHAT"), row).foreColor(); }

    OfficeFixture office;
    std::unique_ptr<BoardEngine> board;
};

TEST_F(Form2OnABoard, Layout1TakesTheRecordAtOnceAndTheWalkGoesOnWithIt) {
    start(1);
    office.clock.advance(3000); // Timer1 is 5 s: still in the full table, the walk at row 2
    Form2 dialog(office.ctx(), settingsApplier(*board));
    dialog.load();
    dialog.swatches[2] = 0x00445566; // L9: the rows' text
    dialog.swatches[6] = 0x00102030; // L13: the bands
    dialog.T3 = QStringLiteral("8000");
    office.ctx().display.spotlightCursor = 4;
    dialog.applyAndSave();
    EXPECT_EQ(office.ctx().display.spotlightCursor, 1);
    EXPECT_EQ(office.ctx().display.rowColor, 0x00445566u);
    for (int row = 1; row <= 15; ++row) EXPECT_EQ(rowColor(row), 0x00445566u) << row;
    EXPECT_EQ(board->form()(QStringLiteral("Shape2")).backColor(), 0x00102030u);
    EXPECT_EQ(board->form()(QStringLiteral("Frame1")).backColor(), 0x00102030u);
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer1")).interval(), 8000);
    office.clock.advance(1500); // the walk's next step uses the new colour
    EXPECT_EQ(rowColor(3), 0x00445566u);
    EXPECT_EQ(rowColor(1), colors::White);
}

// The classic board takes the record at once: rows 1 to 15, the band colours, the clock in its white
// panel; the panel itself stays white and the walk goes on, painting the other rows black.
TEST_F(Form2OnABoard, Layout7TakesTheRecordAtOnce) {
    start(7);
    Form2 dialog(office.ctx(), settingsApplier(*board));
    dialog.load();
    dialog.swatches[2] = 0x00445566; // L9: the rows' text
    dialog.swatches[6] = 0x00102030; // L13: the bands
    dialog.swatches[8] = 0x00008000; // L15: the clock
    dialog.T44 = QStringLiteral("Bienvenue");
    dialog.applyAndSave();
    for (int row = 1; row <= 15; ++row) EXPECT_EQ(rowColor(row), 0x00445566u) << row;
    EXPECT_EQ(board->form()(QStringLiteral("Frame1")).backColor(), 0x00102030u);
    EXPECT_EQ(board->form()(QStringLiteral("rs")).backColor(), 0x00102030u);
    EXPECT_EQ(board->form()(QStringLiteral("Frame3")).backColor(), colors::White);
    EXPECT_EQ(board->form()(QStringLiteral("ltime1")).foreColor(), 0x00008000u);
    EXPECT_TRUE(board->form()(QStringLiteral("Label2")).caption().endsWith(QLatin1String("Bienvenue")));
    office.clock.advance(1500); // the walk's first step
    EXPECT_EQ(rowColor(1), 0x00445566u);
    EXPECT_EQ(rowColor(2), colors::Black);
}

TEST_F(Form2OnABoard, Layout3WaitsForTheNextStart) {
    start(3);
    const Color before = rowColor(1);
    Form2 dialog(office.ctx(), settingsApplier(*board));
    dialog.load();
    dialog.swatches[2] = 0x00445566;
    dialog.applyAndSave();
    EXPECT_EQ(rowColor(1), before);
    board.reset();
    start(3);
    EXPECT_EQ(rowColor(1), 0x00445566u);
}

} // namespace
} // namespace tavorin::test

namespace tavorin::test {
namespace {

// Values the board cannot take are stored as typed, but the board keeps what it had, at the save and
// at the next load: a negative interval never stops a timer for good.
TEST_F(Form2OnABoard, ValuesTheBoardCannotTakeAreStoredAsTypedAndSkippedByTheBoard) {
    start(1);
    Form2 dialog(office.ctx(), settingsApplier(*board));
    dialog.load();
    dialog.T1 = QStringLiteral("300");
    dialog.T2 = QStringLiteral("-50");
    dialog.T3 = QStringLiteral("-1");
    dialog.T5 = QStringLiteral("256");
    dialog.applyAndSave();
    Stored stored{&office};
    EXPECT_EQ(stored.field(1).toInteger(), 300) << "stored as typed";
    EXPECT_EQ(stored.field(2).toInteger(), -50);
    const SettingsRecord designed;
    EXPECT_EQ(board->copies().scrollCount, designed.scrollCount);
    EXPECT_EQ(board->copies().messageFactor, designed.messageFactor);
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer2")).interval(), designed.scrollMs);
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer1")).interval(), designed.tableMs);
    const QString journal = office.journalLines().join(QLatin1Char('\n'));
    for (const char* line : {"champ 1 : 300 ignoré, le tableau garde 5", "champ 2 : -50 ignoré, le tableau garde 1000",
                             "champ 3 : -1 ignoré, le tableau garde 5000", "champ 5 : 256 ignoré, le tableau garde 3"})
        EXPECT_TRUE(journal.contains(QString::fromUtf8(line))) << line << "\n" << journal.toStdString();
    EXPECT_TRUE(board->form()(QStringLiteral("StatusMark")).visible());
    office.clock.advance(600000); // and the board runs on
    EXPECT_FALSE(board->ended());

    board.reset();
    start(1); // the next load skips them the same way: the timers keep their designed intervals
    EXPECT_GT(board->form().timer(QStringLiteral("Timer2")).interval(), 0);
    EXPECT_GT(board->form().timer(QStringLiteral("Timer1")).interval(), 0);
    EXPECT_TRUE(board->form()(QStringLiteral("StatusMark")).visible());
}

// The dinar and classic boards keep the separator under the column titles as designed when the saved
// record is applied, as they do at load.
TEST_F(Form2OnABoard, SavingKeepsTheSeparatorUnderTheTitlesOnTheFourteenRowBoards) {
    for (const int layout : {5, 6, 7}) {
        board.reset();
        start(layout);
        const Color designed = board->form()(QStringLiteral("Line1"), 14).borderColor();
        ASSERT_NE(designed, colors::White) << layout;
        Form2 dialog(office.ctx(), settingsApplier(*board));
        dialog.load();
        dialog.swatches[2] = 0x00445566; // L9: the rows' text
        dialog.applyAndSave();
        EXPECT_EQ(board->form()(QStringLiteral("Line1"), 14).borderColor(), designed) << layout;
        EXPECT_EQ(board->form()(QStringLiteral("Line1"), 13).borderColor(), colors::White) << layout;
        EXPECT_EQ(rowColor(15), 0x00445566u) << layout;
    }
}

} // namespace
} // namespace tavorin::test

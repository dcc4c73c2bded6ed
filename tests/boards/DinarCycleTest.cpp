// The dinar boards' display cycle in virtual time: the one-line spotlight in dinar, a settings table
// without a row, a display order no currency has, and the keys.
#include "DinarBoardSupport.h"

namespace tavorin::test {
namespace {

// Builds a settings row with short timings: the full table lasts tableMs = 5000 ms and each
// spotlight step scrollMs = 1000 ms. scrollCount and messageFactor come from the caller, so each
// test picks how many display orders the spotlight walks and how long the message stays.
SettingsRecord quickSpotlight(int scrollCount, int messageFactor) {
    SettingsRecord r;
    r.scrollCount = scrollCount;
    r.messageFactor = messageFactor;
    r.tableMs = 5000;
    r.scrollMs = 1000;
    return r;
}

TEST(DinarCycle, SpotlightPresentsEachCurrencyInDinarThenTheMessage) {
    OfficeFixture office;
    setDinar(office, QStringLiteral("USD"), "coupure", 10);
    writeDinarSettings(office, quickSpotlight(2, 2));
    auto board = startDinarBoard(office, 6, "N");

    struct Step {
        int atMs;
        bool frame, picture, message;
        const char* label1;
        const char* flag;
    };
    // With quickSpotlight(2, 2), the table phase ends at 5000. Order 1 (EUR) shows at 6000 and
    // order 2 at 7000, as "10 USD" because its coupure is 10. The message shows at 8000 and lasts
    // 2 × 1000 ms, so the panel is closed by 10000; the flag path keeps USD after the picture
    // hides.
    const Step steps[] = {
        {5000, false, false, false, "", ""},
        {6000, true, true, false, "1 EUR = 3,402 TND", "C:\\tavorin\\drapeaux\\grands\\EUR.jpg"},
        {7000, true, true, false, "10 USD = 2,897 TND", "C:\\tavorin\\drapeaux\\grands\\USD.jpg"},
        {8000, true, false, true, "", "C:\\tavorin\\drapeaux\\grands\\USD.jpg"},
        {10000, false, false, false, "", "C:\\tavorin\\drapeaux\\grands\\USD.jpg"},
    };
    // Steps hold absolute times, so each advance is the gap since the previous step, e.g. 7000 -
    // 6000 = 1000.
    int now = 0;
    for (const Step& s : steps) {
        office.clock.advance(s.atMs - now);
        now = s.atMs;
        SCOPED_TRACE(s.atMs);
        EXPECT_EQ(visible(*board, "Frame2"), s.frame);
        EXPECT_EQ(visible(*board, "Picture1"), s.picture);
        EXPECT_EQ(visible(*board, "Label2"), s.message);
        EXPECT_EQ(caption(*board, "Label1"), QString::fromUtf8(s.label1));
        EXPECT_EQ(board->form()(QStringLiteral("Picture1")).picture(), QString::fromUtf8(s.flag));
    }
    // After the message phase, Timer1 is running and no failure mark is shown.
    EXPECT_TRUE(timerOn(*board, "Timer1"));
    EXPECT_FALSE(showsFailure(*board));
}

TEST(DinarCycle, WithoutLargeFlagsTheTextTakesTheFlagsRoom) {
    OfficeFixture office;
    // The configuration is written by hand instead of through writeStandardConfig.
    office.writeConfig({QStringLiteral("B"), QString(), QStringLiteral("C:\\tavorin\\drapeaux\\"),
                        QStringLiteral("Modele 5"), QString(), QStringLiteral("N")});
    writeDinarSettings(office, quickSpotlight(1, 1));
    AppContext& ctx = office.newContext();
    startUp(ctx);
    // The engine is built directly on layout 5, and the start decision is not checked.
    BoardEngine board(ctx, layoutFor(5, ctx.edition));
    board.load();
    // The width is checked right after load, before any tick.
    EXPECT_EQ(board.form()(QStringLiteral("Label1")).width(), 15165);
    // 6000 = 5000 of table plus one 1000 ms step, so order 1 (EUR) is presented, with Picture1
    // hidden.
    office.clock.advance(6000);
    EXPECT_EQ(caption(board, "Label1"), "1 EUR = 3,402 TND");
    EXPECT_FALSE(visible(board, "Picture1"));
    EXPECT_FALSE(showsFailure(board));
}

// No settings row: N and M stay 0 and the kept row colour black; each spotlight phase ends on the
// tick that starts it, so the panel is never seen.
TEST(DinarCycle, SettingsTableWithoutARow) {
    OfficeFixture office;
    // Empties param, so the board loads with no settings row at all.
    openDinarParam(office)->execute(QStringLiteral("delete from param"));
    auto board = startDinarBoard(office, 5, "N");
    const QJsonObject state = board->dump()[QStringLiteral("state")].toObject();
    EXPECT_EQ(state[QStringLiteral("scrollCount")].toInt(), 0);
    EXPECT_EQ(state[QStringLiteral("messageFactor")].toInt(), 0);
    EXPECT_EQ(state[QStringLiteral("rowColor")].toInteger(), qint64(colors::Black));
    // The timer intervals are still 5000 and 1000 with no row to read them from.
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer1")).interval(), 5000);
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer2")).interval(), 1000);
    EXPECT_EQ(board->form().backColor(), colors::Blue);

    // At 1500 ms, row 1 of the walk is drawn in the kept row colour (black), while row 2 stays
    // white.
    office.clock.advance(1500);
    EXPECT_EQ(board->form()(QStringLiteral("DESC"), 1).foreColor(), colors::Black) << "the walk's highlight";
    EXPECT_EQ(board->form()(QStringLiteral("DESC"), 2).foreColor(), colors::White);
    // Polls every 250 ms up to 40000 ms, so a panel shown for even one tick would be caught.
    // ASSERT stops at the first hit, and ms tells when it happened.
    for (int ms = 1500; ms < 40000; ms += 250) {
        office.clock.advance(250);
        ASSERT_FALSE(visible(*board, "Frame2")) << ms;
        ASSERT_FALSE(visible(*board, "Label2")) << ms;
    }
    // A cursor of 2 shows the spotlight advanced even though nothing was ever visible.
    EXPECT_EQ(office.ctx().display.spotlightCursor, 2) << "the spotlight did run, one tick at a time";
    EXPECT_FALSE(showsFailure(*board));
}

// A display order between 1 and N that no currency has: the last text stays, the board journals the
// failure, shows its mark and cycles on; a clean F7 clears the mark.
TEST(DinarCycle, DisplayOrderWithoutACurrency) {
    OfficeFixture office;
    // Moving USD to order 40, beyond N = 3, leaves order 2 without a currency.
    setDinar(office, QStringLiteral("USD"), "nombreTC", 40);
    writeDinarSettings(office, quickSpotlight(3, 1));
    auto board = startDinarBoard(office, 5, "N");
    // 5000 of table plus 1000 presents order 1 (EUR).
    office.clock.advance(6000);
    EXPECT_EQ(caption(*board, "Label1"), "1 EUR = 3,402 TND");
    EXPECT_FALSE(showsFailure(*board));
    office.clock.advance(1000);
    EXPECT_EQ(caption(*board, "Label1"), "1 EUR = 3,402 TND") << "order 2 has no currency";
    EXPECT_TRUE(showsFailure(*board));
    const QStringList journal = office.journalLines();
    ASSERT_FALSE(journal.isEmpty());
    EXPECT_TRUE(journal.last().contains(QLatin1String("Vedette"))) << journal.last().toStdString();
    EXPECT_TRUE(journal.last().contains(QLatin1String("ordre 2")));
    office.clock.advance(1000);
    // The step after the gap presents order 3 (GBP).
    EXPECT_EQ(caption(*board, "Label1"), "1 GBP = 3,885 TND") << "the next order is presented";

    office.clock.advance(60000); // more cycles: the same failure is journaled once
    // The journal must equal the earlier snapshot, so repeating cycles add no line.
    EXPECT_EQ(office.journalLines(), journal);
    EXPECT_FALSE(board->ended());
    board->keyDown(keys::F7);
    EXPECT_FALSE(showsFailure(*board));
}

// Records the form name of each window the board asks for instead of opening it: Form2 for
// settings, coursgtnd for the dinar rates.
class RecordingWindows final : public BoardWindows {
public:
    void showSettings(BoardEngine&) override { shown << QStringLiteral("Form2"); }
    void showRateWindow(BoardEngine&) override { shown << QStringLiteral("coursgtnd"); }
    QStringList shown;
};

TEST(DinarCycle, F6OpensTheDinarRateWindowOnlyInModeN) {
    struct Case {
        Edition edition;
        int layout;
        const char* mode;
        bool opens;
    };
    // Only mode N opens coursgtnd, in both editions and on both layouts. Every other mode gets
    // exactly one critical message and no window.
    const Case cases[] = {
        {Edition::Velmora, 5, "N", true},  {Edition::Velmora, 6, "N", true},
        {Edition::Quenlo, 5, "N", true},   {Edition::Velmora, 5, "M", false},
        {Edition::Velmora, 6, "L", false}, {Edition::Velmora, 5, "F", false},
        {Edition::Quenlo, 6, "R", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.mode);
        OfficeFixture office(c.edition);
        RecordingWindows windows;
        auto board = startDinarBoard(office, c.layout, c.mode, &windows);
        board->keyDown(keys::F6);
        EXPECT_EQ(windows.shown, c.opens ? QStringList{QStringLiteral("coursgtnd")} : QStringList{});
        // ASSERT guards the messages()[0] access below.
        ASSERT_EQ(office.dialogs.messages().size(), c.opens ? 0u : 1u);
        if (!c.opens) {
            const MessageRequest& m = office.dialogs.messages()[0];
            EXPECT_EQ(m.title, "Tavorin");
            EXPECT_EQ(m.icon, MessageIcon::Critical);
            EXPECT_EQ(m.text,
                      QStringLiteral("Vous êtes lié au cours d'une base de données, vous ne pouvez pas le "
                                     "modifier via l'application. Vérifier la configuration pour pouvoir "
                                     "appliquer votre cours indépendement de la base de données d'OBRAVEN"));
        }
        // F5 opens the settings in every case. last() is used because in mode N the list already
        // holds coursgtnd.
        board->keyDown(keys::F5);
        EXPECT_EQ(windows.shown.last(), "Form2");
    }
}

TEST(DinarCycle, EscapeOrTheCloseBoxEndsTheProgram) {
    // Each layout is ended twice on the same fixture: once by the close box, then by Escape on a
    // freshly started board.
    for (const int layout : {5, 6}) {
        OfficeFixture office;
        auto board = startDinarBoard(office, layout, "N");
        board->closeWindow();
        EXPECT_TRUE(board->ended()) << layout;

        board = startDinarBoard(office, layout, "N");
        board->keyDown(keys::Escape);
        EXPECT_TRUE(board->ended()) << layout;
        // After Escape, the context holds no param handle.
        EXPECT_FALSE(office.ctx().handles.param) << layout;
    }
}

} // namespace
} // namespace tavorin::test

// The display cycle of layout 1 in virtual time: walk, spotlight, message blink, clock.
#include "BoardTestSupport.h"

namespace tavorin::test {
namespace {

class Form19Cycle : public ::testing::Test {
protected:
    void start(Edition edition, SettingsRecord record) {
        board.reset(); // before the office whose clock it runs on
        office = std::make_unique<OfficeFixture>(edition);
        office->writeSettings(record);
        board = startBoard(*office);
    }
    void advance(int ms) { office->clock.advance(ms); }
    Color rowColor(int row) const { return board->form()(QStringLiteral("DESC"), row).foreColor(); }

    std::unique_ptr<OfficeFixture> office;
    std::unique_ptr<BoardEngine> board;
};

TEST_F(Form19Cycle, SpotlightPresentsTheCurrenciesThenTheMessage) {
    SettingsRecord r;
    r.scrollCount = 2;
    r.messageFactor = 3;
    r.tableMs = 5000;
    r.scrollMs = 1000;
    start(Edition::Velmora, r);

    struct Step {
        int atMs;
        bool frame, label2, timer1, timer2, timer3, timer4;
        const char* label1;
    };
    // The full table for 5 s, currencies at 6 s and 7 s, the message for three steps from 8 s, and
    // the full table again at 11 s.
    const Step steps[] = {
        {4999, false, false, true, false, true, false, ""},
        {5000, false, false, false, true, false, false, ""},
        {6000, true, false, false, true, false, false, "EUR/MAD \n           A : 10,82\n           V : 11,06"},
        {7000, true, false, false, true, false, false, "USD/MAD \n           A : 9,21\n           V : 9,43"},
        {8000, true, true, false, true, false, true, ""},
        {9000, true, true, false, true, false, true, ""},
        {11000, false, false, true, false, true, false, ""},
    };
    int now = 0;
    for (const Step& s : steps) {
        advance(s.atMs - now);
        now = s.atMs;
        SCOPED_TRACE(s.atMs);
        EXPECT_EQ(visible(*board, "Frame2"), s.frame);
        if (s.label2 || !s.frame) {
            EXPECT_EQ(visible(*board, "Label2"), s.label2);
        }
        EXPECT_EQ(timerOn(*board, "Timer1"), s.timer1);
        EXPECT_EQ(timerOn(*board, "Timer2"), s.timer2);
        EXPECT_EQ(timerOn(*board, "Timer3"), s.timer3);
        EXPECT_EQ(timerOn(*board, "Timer4"), s.timer4);
        EXPECT_EQ(caption(*board, "Label1"), QString::fromUtf8(s.label1));
    }
    EXPECT_EQ(office->ctx().display.spotlightCursor, 7);
    // Large flags are configured: the spotlight showed USD's.
    EXPECT_EQ(board->form()(QStringLiteral("Picture1")).picture(), "C:\\tavorin\\drapeaux\\grands\\USD.jpg");
}

TEST_F(Form19Cycle, SpotlightTextsOfBothEditions) {
    struct Case {
        Edition edition;
        int order;
        const char* text;
    };
    const Case cases[] = {
        {Edition::Velmora, 12, "100 JPY/MAD \n           A : 5,93\n           V : 6,17"},
        {Edition::Velmora, 4, "CHF/MAD \n           A : 11,45\n           V : 11,78"},
        {Edition::Quenlo, 14, "100 SEK = 97,4 MAD"},
        {Edition::Quenlo, 1, "EUR = 10,82 MAD"},
    };
    for (const Case& c : cases) {
        SettingsRecord r;
        r.scrollCount = 20;
        r.tableMs = 100;
        r.scrollMs = 100;
        start(c.edition, r);
        advance(100 + 100 * c.order);
        EXPECT_EQ(caption(*board, "Label1"), QString::fromUtf8(c.text)) << c.order;
    }
}

TEST_F(Form19Cycle, ZeroCountsAndMissingOrders) {
    SettingsRecord r;
    r.scrollCount = 0;
    r.messageFactor = 2;
    r.tableMs = 1000;
    r.scrollMs = 1000;
    start(Edition::Velmora, r);
    advance(2000); // the first spotlight step is the message
    EXPECT_TRUE(visible(*board, "Label2"));
    EXPECT_TRUE(timerOn(*board, "Timer4"));

    r.scrollCount = 3;
    r.messageFactor = 0;
    start(Edition::Velmora, r);
    advance(5000); // currencies at 2, 3, 4 s; at 5 s the message starts and ends in the same step
    EXPECT_FALSE(visible(*board, "Label2"));
    EXPECT_FALSE(visible(*board, "Frame2"));
    EXPECT_TRUE(timerOn(*board, "Timer1"));

    // A display order that no currency has leaves the previous text.
    office->openParam()->execute(QStringLiteral("update cours set nombreTC = 40 where devise = 'USD'"));
    advance(2000); // Timer1 at 6 s, EUR at 7 s
    EXPECT_TRUE(caption(*board, "Label1").startsWith(QLatin1String("EUR/MAD")));
    advance(1000); // order 2: nobody
    EXPECT_TRUE(caption(*board, "Label1").startsWith(QLatin1String("EUR/MAD")));
    EXPECT_FALSE(board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool());
}

TEST_F(Form19Cycle, ZeroIntervalsStopTheirPhase) {
    SettingsRecord r;
    r.tableMs = 0; // Timer1 never fires: the walk goes on alone
    start(Edition::Velmora, r);
    advance(60000);
    EXPECT_FALSE(visible(*board, "Frame2"));
    EXPECT_NE(board->walkCounter(), 0);

    r.tableMs = 1000;
    r.scrollMs = 0; // after the first full-table phase the board stays still
    start(Edition::Velmora, r);
    advance(1000);
    const auto walk = board->walkCounter();
    advance(60000);
    EXPECT_EQ(board->walkCounter(), walk);
    EXPECT_FALSE(timerOn(*board, "Timer1"));
    EXPECT_FALSE(timerOn(*board, "Timer3"));
}

TEST_F(Form19Cycle, HighlightWalkVisitsEveryRowThenRestsAndStartsAgain) {
    SettingsRecord r;
    r.tableMs = 0;
    r.colorTableText = 0x00123456;
    start(Edition::Velmora, r);
    for (int k = 1; k <= 32; ++k) {
        advance(1500);
        SCOPED_TRACE(k);
        for (int row = 1; row <= 15; ++row) {
            const bool stands = k > 15 || row == k;
            EXPECT_EQ(rowColor(row), stands ? 0x00123456u : colors::White);
        }
    }
    EXPECT_EQ(board->walkCounter(), 0);
    advance(1500);
    EXPECT_EQ(rowColor(1), 0x00123456u);
    EXPECT_EQ(rowColor(2), colors::White);
    // Rows 11 to 15 are walked even with ten currencies: the walk colours labels, not currencies.
}

TEST_F(Form19Cycle, MessageBlinksFourTicksOnOneOff) {
    SettingsRecord r;
    r.scrollCount = 0;
    r.messageFactor = 200;
    r.tableMs = 1000;
    r.scrollMs = 60000;
    start(Edition::Velmora, r);
    advance(61000); // the message is shown; Timer4 ticks every 500 ms from here
    QString pattern;
    for (int i = 0; i < 10; ++i) {
        advance(500);
        pattern += visible(*board, "Label2") ? QLatin1Char('V') : QLatin1Char('-');
    }
    EXPECT_EQ(pattern, "VVV-VVVV-V");
}

TEST_F(Form19Cycle, ClockShowsTheTimeOfDay) {
    start(Edition::Velmora, {});
    advance(1000);
    EXPECT_EQ(caption(*board, "ltime1"), "09:00:01");
    advance(3600 * 1000);
    EXPECT_EQ(caption(*board, "ltime1"), "10:00:01");
}

} // namespace
} // namespace tavorin::test

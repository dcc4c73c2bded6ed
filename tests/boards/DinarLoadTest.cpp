// The dinar boards' load and F7: which file they read, the unit in front of each code, the rows the
// settings colour, and the national currency kept out of the rows.
#include "DinarBoardSupport.h"

namespace tavorin::test {
namespace {

TEST(DinarLoad, EachLayoutAndEditionStartsItsFormOnTheDinarFile) {
    struct Case {
        Edition edition;
        int layout;
        const char* form;
        WindowStyle window;
        const char* caption;
    };
    // Layout 5 uses formtnd, borderless and without a caption; layout 6 uses formtndbis with a
    // title bar and the office name in its caption. This holds for both editions.
    const Case cases[] = {
        {Edition::Velmora, 5, "formtnd", WindowStyle::Borderless, ""},
        {Edition::Velmora, 6, "formtndbis", WindowStyle::TitleBar, "Cours de change // BUREAU TEST"},
        {Edition::Quenlo, 5, "formtnd", WindowStyle::Borderless, ""},
        {Edition::Quenlo, 6, "formtndbis", WindowStyle::TitleBar, "Cours de change // BUREAU TEST"},
    };
    for (const Case& c : cases) {
        OfficeFixture office(c.edition);
        auto board = startDinarBoard(office, c.layout, "N");
        SCOPED_TRACE(c.form);
        EXPECT_EQ(board->form().name(), c.form);
        EXPECT_EQ(board->form().windowStyle(), c.window);
        EXPECT_EQ(board->form().caption(), c.caption);
        EXPECT_EQ(caption(*board, "rs"), "BUREAU TEST");
        EXPECT_EQ(caption(*board, "ld"), "Cours de change du 14/12/2026");
        EXPECT_EQ(caption(*board, "ltime1"), "00:00:00") << "until the clock's first tick";
        // Dinar prices, not the dirham file's.
        EXPECT_EQ(caption(*board, "DEV", 1), "1 EUR");
        // Purchase and sale prices come from the fixture's dinar file and show three decimals with
        // a comma.
        EXPECT_EQ(caption(*board, "ACHAT", 1), "3,402");
        EXPECT_EQ(caption(*board, "VENTE", 1), "3,468");
        EXPECT_EQ(caption(*board, "DESC", 6), "YEN JAPONAIS");
        EXPECT_EQ(caption(*board, "DEV", 6), "1000 JPY");
        EXPECT_FALSE(showsFailure(*board));
        // Timer5 exists but is off, while the form has no Timer7 at all.
        EXPECT_FALSE(timerOn(*board, "Timer5"));
        EXPECT_EQ(board->form().findTimer(QStringLiteral("Timer7")), nullptr);
        // One second after load the clock reads 09:00:01, so the virtual clock starts at 09:00:00.
        office.clock.advance(1000);
        EXPECT_EQ(caption(*board, "ltime1"), "09:00:01");
    }
}

// `coupure` after a start, `unite` after F7; the spotlight keeps `coupure` whatever F7 showed.
TEST(DinarLoad, UnitColumnFollowsCoupureAtStartAndUniteAfterF7) {
    struct Case {
        const char* devise;
        int row;
        double coupure, unite;
        const char* atStart;
        const char* afterF7;
    };
    // SEK's coupure of 0.5 is shown as "0,5": comma decimal, no trailing zeros.
    const Case cases[] = {
        {"EUR", 1, 100, 1, "100 EUR", "1 EUR"},
        {"JPY", 6, 1000, 10, "1000 JPY", "10 JPY"},
        {"SEK", 13, 0.5, 10, "0,5 SEK", "10 SEK"},
    };
    // A single fixture holds all three cases, and every value is written before the board starts.
    OfficeFixture office;
    for (const Case& c : cases) {
        setDinar(office, QLatin1String(c.devise), "coupure", c.coupure);
        setDinar(office, QLatin1String(c.devise), "unite", c.unite);
    }
    // A 1000 ms table and 1000 ms steps put order 1 in the spotlight at 2000 ms.
    SettingsRecord r;
    r.scrollCount = 1;
    r.tableMs = 1000;
    r.scrollMs = 1000;
    writeDinarSettings(office, r);

    auto board = startDinarBoard(office, 5, "N");
    for (const Case& c : cases)
        EXPECT_EQ(caption(*board, "DEV", c.row), c.atStart) << c.devise;
    board->keyDown(keys::F7);
    for (const Case& c : cases)
        EXPECT_EQ(caption(*board, "DEV", c.row), c.afterF7) << c.devise;
    // Even after F7 showed "1 EUR", the spotlight uses coupure 100.
    office.clock.advance(2000);
    EXPECT_EQ(caption(*board, "Label1"), "100 EUR = 3,402 TND");

    // A new start reads coupure again.
    board = startDinarBoard(office, 5, "N");
    for (const Case& c : cases)
        EXPECT_EQ(caption(*board, "DEV", c.row), c.atStart) << "a new start: " << c.devise;
}

TEST(DinarLoad, EmptyUnitLeavesTheCodeAlone) {
    OfficeFixture office;
    // An empty FieldValue clears USD's coupure, so row 2 shows the bare code.
    setDinar(office, QStringLiteral("USD"), "coupure", FieldValue());
    auto board = startDinarBoard(office, 6, "N");
    EXPECT_EQ(caption(*board, "DEV", 2), "USD");
}

// TND has a display order: the rows skip it, the spotlight (by order alone) presents it.
TEST(DinarLoad, NationalCurrencyIsNeverARowButTheSpotlightPresentsIt) {
    OfficeFixture office;
    // TND takes order 2, and USD moves to 20, out of TND's way.
    setDinar(office, QStringLiteral("TND"), "nombreTC", 2);
    setDinar(office, QStringLiteral("USD"), "nombreTC", 20);
    SettingsRecord r;
    r.scrollCount = 3;
    r.tableMs = 1000;
    r.scrollMs = 1000;
    writeDinarSettings(office, r);
    auto board = startDinarBoard(office, 5, "N");
    // rowCodes reads DEV rows 1 to 15.
    const QStringList codes = rowCodes(*board);
    EXPECT_FALSE(codes.join(QLatin1Char('|')).contains(QLatin1String("TND")));
    EXPECT_EQ(codes[1], "1 GBP") << "the row after EUR is the next order, not TND";
    EXPECT_EQ(codes[14], "1 LYD") << "fifteen rows of the seventeen others";

    // 1000 of table plus two 1000 ms steps reaches order 2, which is TND.
    office.clock.advance(3000); // the second spotlight step
    EXPECT_EQ(caption(*board, "Label1"), "1 TND = 1 TND");
    EXPECT_EQ(board->form()(QStringLiteral("Picture1")).picture(), "C:\\tavorin\\drapeaux\\grands\\TND.jpg");
    EXPECT_FALSE(showsFailure(*board));
}

// The settings colour rows 1 to 14 and the separators between them; row 15 and the line under the
// titles keep their design colours until the walk or the end of the full-table phase reaches row 15.
TEST(DinarLoad, Row15AndTheTitleLineKeepTheirDesignColours) {
    struct Case {
        const char* what;
        int tableMs;
        int advanceMs;
    };
    // Row 15 can take the row colour in two ways. With tableMs 0, the walk's fifteenth step comes
    // at 15 × 1500 = 22500 ms. Otherwise, Timer1 ends the table phase at 4000.
    const Case cases[] = {{"the walk's fifteenth step", 0, 15 * 1500}, {"Timer1", 4000, 4000}};
    constexpr Color rowColor = 0x00123456;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfficeFixture office;
        SettingsRecord r;
        r.colorTableText = rowColor;
        r.tableMs = c.tableMs;
        writeDinarSettings(office, r);
        auto board = startDinarBoard(office, 6, "N");
        const Form& f = board->form();
        // Line1 index 14 is recorded and checked to differ from white, so the final equality
        // proves it was never recoloured.
        const Color designedLine = f(QStringLiteral("Line1"), 14).borderColor();
        EXPECT_NE(designedLine, colors::White);
        for (int row = 1; row <= 14; ++row) {
            EXPECT_EQ(f(QStringLiteral("VENTE"), row).foreColor(), rowColor) << row;
            // Line1 indexes 0 to 13 are the separators for rows 1 to 14, and each is white.
            EXPECT_EQ(f(QStringLiteral("Line1"), row - 1).borderColor(), colors::White) << row;
        }
        for (const char* name : {"DEV", "DESC", "ACHAT", "VENTE"})
            EXPECT_EQ(f(QLatin1String(name), 15).foreColor(), colors::White) << name;

        // One ms before the trigger, row 15 is still white; exactly at advanceMs it takes
        // rowColor, while Line1 index 14 keeps its design colour.
        office.clock.advance(c.advanceMs - 1);
        EXPECT_EQ(f(QStringLiteral("DEV"), 15).foreColor(), colors::White);
        office.clock.advance(1);
        EXPECT_EQ(f(QStringLiteral("DEV"), 15).foreColor(), rowColor);
        EXPECT_EQ(f(QStringLiteral("Line1"), 14).borderColor(), designedLine);
    }
}

TEST(DinarLoad, F7RedisplaysWithoutSyncOrSettings) {
    OfficeFixture office;
    // The rate file sets EUR to 3.5 at load, and tableMs is 7000.
    office.root.write(QStringLiteral("tavorin/cours.txt"), "EUR:3.5:3.6\r\n");
    SettingsRecord r;
    r.tableMs = 7000;
    writeDinarSettings(office, r);
    auto board = startDinarBoard(office, 5, "N");
    EXPECT_EQ(caption(*board, "ACHAT", 1), "3,500");

    // After load, the file, USD's stored price, the settings and the ld caption all change. F7
    // must restore the date and USD's stored price, but leave EUR and the timer as they were
    // loaded.
    office.root.write(QStringLiteral("tavorin/cours.txt"), "EUR:9:9\r\n");
    setDinar(office, QStringLiteral("USD"), "Prix_Achat", Money::fromDouble(2.5));
    r.tableMs = 1000;
    writeDinarSettings(office, r);
    board->form()(QStringLiteral("ld")).setCaption(QStringLiteral("stale"));
    board->keyDown(keys::F7);
    EXPECT_EQ(caption(*board, "ld"), "Cours de change du 14/12/2026");
    EXPECT_EQ(caption(*board, "ACHAT", 1), "3,500") << "the rate file is read at load only";
    EXPECT_EQ(caption(*board, "ACHAT", 2), "2,500") << "the stored prices are shown again";
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer1")).interval(), 7000)
        << "the settings are not read again";
}

} // namespace
} // namespace tavorin::test

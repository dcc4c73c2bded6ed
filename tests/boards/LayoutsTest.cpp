// Layouts 2, 3, 4 and 8: what each brings up to date and when, their texts and their keys.
#include "BoardTestSupport.h"

#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavorin::test {
namespace {

// Each call rebuilds the back office the boards read in modes L and M, so a test can call it again
// while a board runs and the next reload sees new prices. Only EUR and USD take the given buying
// prices; every other currency keeps its seeded price.
void makeBackOffice(OfficeFixture& office, double eurBuy, double usdBuy) {
    const QString local = office.drives.resolve(paths::backOfficeLocal);
    QDir().mkpath(QFileInfo(local).path());
    // Removing the file first means the database is created fresh, so the prices of an earlier
    // call do not linger.
    QFile::remove(local);
    auto db = createDatabase(local, paths::backOfficeConnect);
    schema::ensure(*db);
    std::vector<CurrencySeed> currencies = dirhamCurrencies();
    for (CurrencySeed& c : currencies) {
        // With eurBuy at 11.50, EUR shows 11,500 on the board, and its selling price is raised to
        // at least 11.80 by the step below.
        if (c.devise == QLatin1String("EUR")) c.buy = Money::fromDouble(eurBuy);
        if (c.devise == QLatin1String("USD")) c.buy = Money::fromDouble(usdBuy);
        // A buying price above the selling one is refused: the selling price follows.
        c.sell = std::max(c.sell, c.buy + Money::fromDouble(0.3));
    }
    addCurrencies(*db, currencies, true);
}

// Reads the failure flag from the board's dump; it is the mark a board raises when a step of its
// load or reload went wrong, such as a missing picture.
bool failing(const BoardEngine& board) {
    return board.dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool();
}

// Each case names the form and window style a layout should open in for its edition, and checks
// that the board starts without the failure mark.
TEST(Layouts, StartDispatchesEachLayoutToItsForm) {
    struct Case {
        Edition edition;
        int layout;
        const char* form;
        WindowStyle window;
    };
    const Case cases[] = {
        {Edition::Velmora, 2, "form19bis", WindowStyle::TitleBar}, {Edition::Velmora, 3, "form19v", WindowStyle::Borderless},
        {Edition::Velmora, 4, "form19vbis", WindowStyle::TitleBar}, {Edition::Velmora, 8, "frm2024", WindowStyle::Borderless},
        {Edition::Quenlo, 2, "form19bis", WindowStyle::TitleBar},  {Edition::Quenlo, 3, "form19v", WindowStyle::Borderless},
    };
    for (const Case& c : cases) {
        OfficeFixture office(c.edition);
        office.writeStandardConfig(c.layout, QStringLiteral("N"));
        auto board = startBoard(office);
        EXPECT_EQ(board->form().name(), c.form);
        EXPECT_EQ(board->form().windowStyle(), c.window) << c.form;
        EXPECT_FALSE(failing(*board)) << c.form;
    }
    // Quenlo has no form for layout 4, so the start ends instead of handing over to a board.
    OfficeFixture quenlo(Edition::Quenlo);
    quenlo.writeStandardConfig(4, QStringLiteral("N"));
    EXPECT_EQ(startUp(quenlo.newContext()).kind, StartDecision::Kind::End);
}

// Velmora's layouts break the spotlight over two lines, while Quenlo's keep it on one line with
// "=". Layout 3 shows the price between angle brackets with three decimals.
TEST(Layouts, SpotlightTextsOfEveryLayoutAndEdition) {
    struct Case {
        Edition edition;
        int layout;
        int order;
        const char* text;
    };
    const Case cases[] = {
        {Edition::Velmora, 2, 12, "100 JPY :\n5,93 MAD"},  {Edition::Velmora, 2, 1, "EUR :\n10,82 MAD"},
        {Edition::Velmora, 3, 13, "100 DKK\n< 144,800 >"}, {Edition::Velmora, 3, 2, "USD\n< 9,210 >"},
        {Edition::Velmora, 4, 14, "100 SEK :\n97,400 MAD"}, {Edition::Velmora, 4, 3, "GBP :\n12,380 MAD"},
        {Edition::Velmora, 8, 15, "100 NOK :\n90,15 MAD"}, {Edition::Velmora, 8, 4, "CHF :\n11,45 MAD"},
        {Edition::Quenlo, 2, 12, "100 JPY = 5,93 MAD"},    {Edition::Quenlo, 3, 1, "EUR = 10,82 MAD"},
    };
    for (const Case& c : cases) {
        OfficeFixture office(c.edition);
        office.writeStandardConfig(c.layout, QStringLiteral("N"));
        SettingsRecord r;
        r.scrollCount = 20;
        r.tableMs = 100;
        r.scrollMs = 100;
        office.writeSettings(r);
        auto board = startBoard(office);
        // With both intervals at 100 ms, the clock moves 100 ms plus 100 ms per order. Order 12 is
        // reached at 1300 ms, when Label1 shows JPY per 100.
        office.clock.advance(100 + 100 * c.order);
        EXPECT_EQ(caption(*board, "Label1"), QString::fromUtf8(c.text)) << c.layout << " order " << c.order;
    }
}

TEST(Layouts, Layout2ImportsTheRateFileInModeNAndF7OnlyRedisplays) {
    OfficeFixture office;
    office.writeStandardConfig(2, QStringLiteral("N"));
    office.root.write(QStringLiteral("tavorin/cours.txt"), "USD:10.55:10.85\r\n");
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 2), "10,550");
    EXPECT_EQ(caption(*board, "ld"), "Cours de change du 14/12/2026");
    // The file is rewritten with other prices, so that a reread on F7 would show up as 1,000.
    office.root.write(QStringLiteral("tavorin/cours.txt"), "USD:1:2\r\n");
    board->keyDown(keys::F7);
    EXPECT_EQ(caption(*board, "ACHAT", 2), "10,550") << "F7 has no sync step";
    // Layout 2 has no Timer7 at all and its Timer5 is off, which is why F7 cannot bring the new
    // file in.
    EXPECT_EQ(board->form().findTimer(QStringLiteral("Timer7")), nullptr);
    EXPECT_FALSE(timerOn(*board, "Timer5"));
}

TEST(Layouts, Layout4ReadsTheRateFileOnlyInModeF) {
    OfficeFixture office;
    office.writeStandardConfig(4, QStringLiteral("L"));
    office.root.write(QStringLiteral("tavorin/cours.txt"), "USD:10.55:10.85\r\n");
    // The file says 10.55 for USD and the back office says 9.5. In mode L the board must show the
    // back office's price.
    makeBackOffice(office, 10.5, 9.5);
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 2), "9,500") << "the back office, not the file";
    EXPECT_EQ(caption(*board, "ld"), "Exchange Rates  14/12/2026");
    EXPECT_EQ(board->form()(QStringLiteral("Image1")).picture(), "C:\\tavorin\\drapeaux\\grands\\BACK00.jpg");

    // Starting a new board over the rewritten config replaces the first; in mode F the same file
    // now wins.
    office.writeStandardConfig(4, QStringLiteral("F"));
    board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 2), "10,550");
}

TEST(Layouts, Layout3ShowsNewPricesOnlyAtTheAutomaticReloadWithTrendMarkers) {
    OfficeFixture office;
    office.writeStandardConfig(3, QStringLiteral("L"), 2);
    makeBackOffice(office, 10.82, 9.21); // as the office's own prices
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820");

    // The back office moves to 11.00 and 9.00, but F7 must not show these prices.
    makeBackOffice(office, 11.00, 9.00);
    // Setting a stale caption proves that F7 wrote the title again, rather than leaving what load
    // had put there.
    board->form()(QStringLiteral("ld")).setCaption(QStringLiteral("stale"));
    board->keyDown(keys::F7);
    EXPECT_EQ(caption(*board, "ld"), "Rate Exchanges : 14/12/2026") << "F7 writes the title";
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820") << "F7 leaves the rows as they were";

    // The reload copies again: each marker tells how the price moved since the copy before it.
    makeBackOffice(office, 11.50, 8.50); // EUR rises, USD falls
    // Two minutes reach the automatic reload. The markers compare against the load's copy, because
    // F7 copied nothing: EUR goes from 10,820 to 11,500 (green), USD from 9,210 to 8,500 (red),
    // and GBP is unchanged (white).
    office.clock.advance(2 * 60000);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "11,500");
    EXPECT_EQ(caption(*board, "ACHAT", 2), "8,500");
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 1).backColor(), colors::Green);
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 2).backColor(), colors::Red);
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 3).backColor(), colors::White);
    EXPECT_TRUE(visible(*board, "Shape1", 13));
    EXPECT_FALSE(visible(*board, "Shape1", 14)) << "rows 14 and 15 have no marker";
}

TEST(Layouts, PortraitBackgroundPictureAndItsFailure) {
    OfficeFixture office;
    // The third field names the small flag folder and no large one is given, on layout 3 in mode
    // N.
    office.writeConfig({QStringLiteral("B"), QString(), QStringLiteral("C:\\tavorin\\drapeaux\\"),
                        QStringLiteral("Modele 3"), QString(), QStringLiteral("N")});
    auto board = startBoard(office);
    // No large flag folder: the picture is looked for in the program's current folder.
    EXPECT_EQ(board->form()(QStringLiteral("Image1")).picture(), "BACK00.jpg");
    EXPECT_TRUE(failing(*board));
    EXPECT_TRUE(office.journalLines().join(QLatin1Char('\n')).contains(QLatin1String("BACK00.jpg")));
    office.clock.advance(20000); // and the board cycles on
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820");
}

// The file says USD 10.55 and GBP 20. The back office is read after it, so its 9,500 and 12,380
// are the prices left on the board.
TEST(Layouts, Layout8ImportsTheFileInEveryModeBeforeTheBackOffice) {
    OfficeFixture office;
    office.writeStandardConfig(8, QStringLiteral("L"));
    office.root.write(QStringLiteral("tavorin/cours.txt"), "USD:10.55:10.85\r\nGBP:20:21\r\n");
    makeBackOffice(office, 10.5, 9.5);
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 2), "9,500") << "the back office comes after the file";
    EXPECT_EQ(caption(*board, "ACHAT", 3), "12,380") << "and the back office covers GBP too";
    EXPECT_TRUE(visible(*board, "Shape1", 1)) << "layout 8 never hides its markers";
    EXPECT_EQ(board->form()(QStringLiteral("Label1")).fitsHeight(), true);
}

TEST(Layouts, CompactPortraitColoursTheShadowsAndTheLastLine) {
    OfficeFixture office(Edition::Quenlo);
    office.writeStandardConfig(3, QStringLiteral("N"));
    SettingsRecord r;
    // The table text colour written to the settings must reach DEV row 16. The last line is drawn
    // white whatever that colour is.
    r.colorTableText = 0x00224466;
    office.writeSettings(r);
    auto board = startBoard(office);
    EXPECT_EQ(board->form()(QStringLiteral("DEV"), 16).foreColor(), 0x00224466u);
    EXPECT_EQ(board->form()(QStringLiteral("Line1"), 15).borderColor(), colors::White);
    EXPECT_EQ(caption(*board, "ld"), "Cours de change du 14/12/2026");
    EXPECT_EQ(caption(*board, "DEV", 0), "DEVISE");
}

TEST(Layouts, F6AndClosingTheWindow) {
    struct Case {
        int layout;
        const char* mode;
        bool refused;
        bool closeEnds;
    };
    // "refused" means F6 brings up one message; "closeEnds" says whether closing the window ends
    // the board. Layout 8 keeps running in both of its modes.
    const Case cases[] = {{2, "M", true, true}, {2, "N", false, true}, {3, "M", false, true},
                          {4, "M", true, true}, {8, "M", false, false}, {8, "L", true, false}};
    for (const Case& c : cases) {
        OfficeFixture office;
        office.writeStandardConfig(c.layout, QLatin1String(c.mode));
        auto board = startBoard(office);
        board->keyDown(keys::F6);
        EXPECT_EQ(office.dialogs.messages().size(), c.refused ? 1u : 0u) << c.layout << c.mode;
        board->closeWindow();
        EXPECT_EQ(board->ended(), c.closeEnds) << c.layout;
    }
}

// Layouts 3 and 4 keep their own copy of the display settings taken at start, so a later write to
// the context leaves them at 5. Layout 2 reads the context directly and shows the 0.
TEST(Layouts, FormHeldCopiesOnThePortraitBoards) {
    for (int layout : {3, 4}) {
        OfficeFixture office;
        office.writeStandardConfig(layout, QStringLiteral("N"));
        auto board = startBoard(office);
        office.ctx().display.scrollCount = 0; // what a settings dialog would write at module level
        EXPECT_EQ(board->copies().scrollCount, 5) << layout;
    }
    OfficeFixture office;
    office.writeStandardConfig(2, QStringLiteral("N"));
    auto board = startBoard(office);
    office.ctx().display.scrollCount = 0;
    EXPECT_EQ(board->copies().scrollCount, 0);
}

} // namespace
} // namespace tavorin::test

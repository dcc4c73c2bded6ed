// The classic board (layout 7) in virtual time: rows by id with flags from the row, the side panel,
// the spotlight by id, the black walk, F6 reloading, mode "A" and the failures it survives.
#include "BoardTestSupport.h"

#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tavorin::test {
namespace {

class RecordingWindows final : public BoardWindows {
public:
    void showSettings(BoardEngine&) override { ++settings; }
    void showRateWindow(BoardEngine&) override { ++rateWindows; }
    int settings = 0, rateWindows = 0;
};

// An office on layout 7 whose site names an authorization number and a side picture.
struct ClassicOffice {
    ClassicOffice() {
        office.writeSite(QStringLiteral("authorization_number=AUT-2026/117\n"
                                        "side_picture=C:\\tavorin\\panneau.jpg\n"));
        QFile side(office.drives.resolve(QStringLiteral("C:\\tavorin\\panneau.jpg")));
        EXPECT_TRUE(side.open(QIODevice::WriteOnly));
        side.write("picture");
    }

    // A spotlight of `currencies` steps and `messageTicks` message steps, one a second, after 5 s.
    void quickSpotlight(int currencies, int messageTicks, Color rowColor = colors::White) {
        SettingsRecord r;
        r.scrollCount = currencies;
        r.messageFactor = messageTicks;
        r.tableMs = 5000;
        r.scrollMs = 1000;
        r.colorTableText = rowColor;
        office.writeSettings(r);
    }

    BoardEngine& start(const QString& mode = QStringLiteral("N")) {
        office.writeStandardConfig(7, mode);
        board = startBoard(office);
        board->setOnEnd([] {});
        return *board;
    }

    void setColumn(const char* devise, const char* column, const FieldValue& value) {
        office.openParam()->execute(QStringLiteral("update cours set %1 = ? where devise = ?").arg(QLatin1String(column)),
                                    {value, QString::fromLatin1(devise)});
    }

    bool failureShown() const { return board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool(); }

    OfficeFixture office;
    std::unique_ptr<BoardEngine> board;
};

class ClassicBoard : public ::testing::Test, public ClassicOffice {};

TEST_F(ClassicBoard, RowsStandInIdOrderWithTheirFlagsFromTheRow) {
    setColumn("EUR", "id", 3);
    setColumn("GBP", "id", 1);
    setColumn("GBP", "signe", QStringLiteral("C:\\tavorin\\drapeaux\\EUR.jpg")); // any existing picture
    BoardEngine& b = start();

    EXPECT_EQ(caption(b, "DEV", 1), "GBP");
    EXPECT_EQ(caption(b, "DEV", 2), "USD");
    EXPECT_EQ(caption(b, "DEV", 3), "EUR");
    EXPECT_EQ(b.form()(QStringLiteral("IMG"), 1).picture(), "C:\\tavorin\\drapeaux\\EUR.jpg");
    EXPECT_EQ(b.form()(QStringLiteral("IMG"), 3).picture(), "C:\\tavorin\\drapeaux\\EUR.jpg");
    EXPECT_EQ(b.form()(QStringLiteral("IMG"), 2).picture(), "C:\\tavorin\\drapeaux\\USD.jpg");
    // Quoted per hundred: "100 " and the code; any other currency its code alone.
    EXPECT_EQ(caption(b, "DEV", 12), "100 JPY");
    EXPECT_EQ(caption(b, "DEV", 14), "100 SEK");
    EXPECT_EQ(caption(b, "DEV", 11), "OMR");
    EXPECT_EQ(caption(b, "DESC", 1), "1 LIVRE STERLING");
    EXPECT_EQ(caption(b, "ACHAT", 1), "12,380");
    // The sell price is written although the side panel hides it.
    EXPECT_EQ(caption(b, "VENTE", 1), "12,710");
    const Control& sell = b.form()(QStringLiteral("VENTE"), 1);
    const Control& panel = b.form()(QStringLiteral("Frame3"));
    EXPECT_GE(sell.left(), panel.left());

    EXPECT_EQ(caption(b, "ld"), "Cours de change du 14/12/2026");
    EXPECT_EQ(caption(b, "rs"), "BUREAU TEST");
    EXPECT_EQ(caption(b, "Label4"), QString::fromUtf8("N° Autorisation"));
    EXPECT_EQ(caption(b, "laut"), "AUT-2026/117");
    EXPECT_EQ(b.form()(QStringLiteral("Image1")).picture(), "C:\\tavorin\\panneau.jpg");
    EXPECT_EQ(b.form()(QStringLiteral("ltime1")).container(), &panel);
    EXPECT_EQ(b.form().find(QStringLiteral("Picture1")), nullptr);
    EXPECT_EQ(b.form().findTimer(QStringLiteral("Timer7")), nullptr);
    EXPECT_FALSE(failureShown());
}

TEST_F(ClassicBoard, SpotlightFollowsIdAndPresentsTheNationalCurrencyToo) {
    quickSpotlight(3, 1);
    setColumn("MAD", "id", 2);
    setColumn("USD", "id", 40);
    setColumn("GBP", "id", 30);
    setColumn("SEK", "id", 3);
    BoardEngine& b = start();
    // MAD never stands in the table.
    for (int row = 1; row <= 15; ++row) EXPECT_NE(caption(b, "DEV", row), "MAD");

    const std::pair<int, const char*> steps[] = {
        {6000, "EUR = 10,82 MAD"}, {7000, "MAD = 1 MAD"}, {8000, "100 SEK = 97,4 MAD"}, {9000, ""}};
    int now = 0;
    for (const auto& [at, text] : steps) {
        office.clock.advance(at - now);
        now = at;
        EXPECT_EQ(caption(b, "Label1"), QString::fromUtf8(text)) << at;
    }
    EXPECT_TRUE(visible(b, "Label2"));
    EXPECT_FALSE(failureShown());
}

TEST_F(ClassicBoard, AnIdWithoutACurrencyKeepsThePreviousTextAndIsJournaled) {
    quickSpotlight(2, 1);
    setColumn("USD", "id", 40);
    BoardEngine& b = start();
    office.clock.advance(7000);
    EXPECT_EQ(caption(b, "Label1"), "EUR = 10,82 MAD");
    EXPECT_TRUE(failureShown());
    EXPECT_TRUE(office.journalLines().join('\n').contains(QLatin1String("aucune devise d'id 2")));
}

TEST_F(ClassicBoard, TheWalkPaintsTheOtherRowsBlack) {
    quickSpotlight(1, 1, 0x0000FFFF); // yellow rows
    BoardEngine& b = start();
    office.clock.advance(1500 * 3); // the walk's third step
    for (int row = 1; row <= 15; ++row)
        EXPECT_EQ(b.form()(QStringLiteral("DESC"), row).foreColor(), row == 3 ? 0x0000FFFFu : colors::Black) << row;
    // Settings go to rows 1 to 14; row 15 and the line under the titles keep their design colours.
    EXPECT_EQ(b.form()(QStringLiteral("Line1"), 13).borderColor(), colors::White);
    EXPECT_EQ(b.form()(QStringLiteral("Line1"), 14).borderColor(), colors::Black);
}

TEST_F(ClassicBoard, F6DuringTheCurrenciesStartsThemAgainWithFreshData) {
    quickSpotlight(3, 1);
    RecordingWindows windows;
    office.writeStandardConfig(7, QStringLiteral("N"));
    AppContext& ctx = office.newContext();
    startUp(ctx);
    BoardEngine b(ctx, layoutFor(7, ctx.edition), &windows);
    b.load();
    office.clock.advance(7000); // EUR, then USD
    EXPECT_EQ(caption(b, "Label1"), "USD = 9,21 MAD");
    office.setPrices(QStringLiteral("EUR"), 10.9, 11.1);
    b.keyDown(keys::F7); // nothing on this board
    EXPECT_EQ(caption(b, "ACHAT", 1), "10,820");
    b.keyDown(keys::F6);
    EXPECT_EQ(caption(b, "ACHAT", 1), "10,900");
    EXPECT_TRUE(timerOn(b, "Timer2")); // the cycle goes on
    office.clock.advance(1000);
    EXPECT_EQ(caption(b, "Label1"), "EUR = 10,9 MAD");
    EXPECT_EQ(windows.rateWindows, 0);
    EXPECT_TRUE(office.dialogs.messages().empty());
}

TEST_F(ClassicBoard, F6DuringTheMessageRestartsTheCurrenciesUnderTheBlinkingMessage) {
    quickSpotlight(2, 3);
    BoardEngine& b = start();
    office.clock.advance(8000); // EUR, USD, then the message
    EXPECT_TRUE(visible(b, "Label2"));
    office.clock.advance(200);
    b.keyDown(keys::F6); // the settings are applied again, which restarts Timer2's count
    office.clock.advance(1000);
    EXPECT_EQ(caption(b, "Label1"), "EUR = 10,82 MAD");
    EXPECT_TRUE(visible(b, "Label2"));
    EXPECT_TRUE(timerOn(b, "Timer4"));
    office.clock.advance(1000);
    EXPECT_EQ(caption(b, "Label1"), "USD = 9,21 MAD");
    // Then the message's own steps, and the phase ends.
    office.clock.advance(3000);
    EXPECT_TRUE(visible(b, "Frame2"));
    office.clock.advance(1000);
    EXPECT_FALSE(visible(b, "Frame2"));
    EXPECT_FALSE(timerOn(b, "Timer4"));
    EXPECT_TRUE(timerOn(b, "Timer1"));
}

// A keyed back-office file whose EUR buys at 10.99.
void makeBackOffice(const QString& localPath) {
    QDir().mkpath(QFileInfo(localPath).path());
    auto db = createDatabase(localPath, paths::backOfficeConnect);
    schema::ensure(*db);
    std::vector<CurrencySeed> currencies = dirhamCurrencies();
    for (CurrencySeed& c : currencies)
        if (c.devise == QLatin1String("EUR")) c.buy = Money::fromDouble(10.99);
    addCurrencies(*db, currencies, true);
}

// Mode "A": configuration line 2 is the back office's folder (or prefix). A folder is no rate file:
// the import is skipped and journaled, and nothing is shown as a failure.
TEST_F(ClassicBoard, ModeAReadsTheBackOfficeFromTheFolderOfLine2) {
    struct Case {
        const char* line2;
        const char* backOffice; // system path of the file made; empty: in the current folder
        bool failure;           // a prefix that is no folder is still tried as a rate file
    };
    const Case cases[] = {
        {"C:\\bureau\\", "C:\\bureau\\changes.mdb", false},
        {"C:\\bureau", "C:\\bureau\\changes.mdb", false}, // a folder named without its backslash
        {"C:\\bureau\\bo_", "C:\\bureau\\bo_changes.mdb", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line2);
        OfficeFixture office;
        QTemporaryDir cwd;
        const QString before = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        makeBackOffice(*c.backOffice ? office.drives.resolve(QLatin1String(c.backOffice))
                                     : cwd.filePath(QStringLiteral("changes.mdb")));
        office.writeConfig({QStringLiteral("BUREAU TEST"), QLatin1String(c.line2), QStringLiteral("C:\\tavorin\\drapeaux\\"),
                            QStringLiteral("Modele 7"), QString(), QStringLiteral("A")});
        auto board = startBoard(office);
        QDir::setCurrent(before);
        EXPECT_EQ(caption(*board, "ACHAT", 1), "10,990");
        EXPECT_EQ(board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool(), c.failure)
            << office.journalLines().join('\n').toStdString();
        const bool folder = QString::fromLatin1(c.line2).endsWith(QLatin1Char('\\')) ||
                            QString::fromLatin1(c.line2) == QLatin1String("C:\\bureau");
        EXPECT_EQ(office.journalLines().join('\n').contains(QLatin1String("mode A")), folder);
    }
}

// Failures never stop the board: it keeps its texts, journals, shows the status mark, and the next
// clean load (F6) clears it.
TEST_F(ClassicBoard, FailuresAreMarkedUntilACleanReload) {
    struct Case {
        const char* name;
        const char* mode;
        std::function<void(ClassicOffice&)> breakIt, mendIt;
        const char* journal;
    };
    const Case cases[] = {
        {"missing flag", "N",
         [](ClassicOffice& t) { t.setColumn("USD", "signe", QStringLiteral("C:\\nulle\\part.jpg")); },
         [](ClassicOffice& t) { t.setColumn("USD", "signe", QStringLiteral("C:\\tavorin\\drapeaux\\USD.jpg")); },
         "C:\\nulle\\part.jpg"},
        {"no back office", "L", [](ClassicOffice&) {},
         [](ClassicOffice& t) { makeBackOffice(t.office.drives.resolve(paths::backOfficeLocal)); }, "OBRAVEN"},
        {"missing side picture", "N",
         [](ClassicOffice& t) {
             QFile::remove(t.office.drives.resolve(QStringLiteral("C:\\tavorin\\panneau.jpg")));
         },
         [](ClassicOffice& t) { t.office.writeSite(QString()); }, "panneau.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicOffice t;
        c.breakIt(t);
        BoardEngine& b = t.start(QLatin1String(c.mode));
        EXPECT_TRUE(t.failureShown());
        EXPECT_EQ(caption(b, "DEV", 2), "USD");
        EXPECT_TRUE(t.office.journalLines().join('\n').contains(QLatin1String(c.journal)));
        c.mendIt(t);
        if (QLatin1String(c.name) == QLatin1String("missing side picture")) {
            // Site settings are read once at start: a new start sees the mended installation.
            t.start(QLatin1String(c.mode));
        } else {
            b.keyDown(keys::F6);
        }
        EXPECT_FALSE(t.failureShown());
    }
}

} // namespace
} // namespace tavorin::test

// What the dinar boards bring up to date at load: the rate file in every mode, and in modes L and R
// the back office's prices and units for every currency, not only the fifteen shown.
#include "DinarBoardSupport.h"

namespace tavorin::test {
namespace {

// The same prices written as the board file writes them and as an office types them.
TEST(DinarSync, RateFileLinesReadTheSameWithColonsAndPointsOrSemicolonsAndCommas) {
    struct Case {
        const char* what;
        const char* file;
    };
    const Case cases[] = {
        {"colons and points", "USD:2.95:3.01\r\nJPY:17.5:18.25\r\n"},
        {"semicolons and commas", "USD;2,95;3,01\r\nJPY;17,5;18,25\r\n"},
        {"mixed, with empty lines", "\r\nUSD:2,95;3.01\r\n\r\nJPY;17.5:18,25\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfficeFixture office;
        office.root.write(QStringLiteral("tavorin/cours.txt"), c.file);
        auto board = startDinarBoard(office, 5, "N");
        EXPECT_EQ(caption(*board, "ACHAT", 2), "2,950");
        EXPECT_EQ(caption(*board, "VENTE", 2), "3,010");
        EXPECT_EQ(caption(*board, "ACHAT", 6), "17,500");
        EXPECT_EQ(caption(*board, "VENTE", 6), "18,250");
        EXPECT_EQ(dinarValue(office, QStringLiteral("USD"), "Prix_Vente").toMoney(), Money::fromDouble(3.01));
        EXPECT_EQ(caption(*board, "ACHAT", 1), "3,402")
            << "a currency the file does not name keeps its price";
        EXPECT_FALSE(showsFailure(*board));
    }
}

// The file is read whatever the mode; in L the back office then overwrites what it covers.
TEST(DinarSync, RateFileFirstThenTheBackOffice) {
    OfficeFixture office;
    office.root.write(QStringLiteral("tavorin/cours.txt"), "USD:2.95:3.01\r\nEUR:9:9\r\n");
    makeDinarBackOffice(office, paths::backOfficeLocal, [](std::vector<CurrencySeed>& list) {
        std::erase_if(list, [](const CurrencySeed& c) { return c.devise == QLatin1String("USD"); });
        list[0].buy = Money::fromDouble(3.41);
    });
    auto board = startDinarBoard(office, 6, "L");
    EXPECT_EQ(caption(*board, "ACHAT", 2), "2,950") << "from the file: the back office has no USD";
    EXPECT_EQ(caption(*board, "ACHAT", 1), "3,410") << "from the back office, after the file";
    EXPECT_FALSE(showsFailure(*board));
}

// Each start copies the back office's `unite` into `coupure` for every currency of both files,
// past the fifteenth too, from the local file (L) or the server share (R). The national currency is
// not copied, and the board's own `unite` is left alone.
TEST(DinarSync, BackOfficeUnitsBecomeCoupureForEveryCurrency) {
    struct Case {
        const char* mode;
        QString path;
    };
    const Case cases[] = {{"L", paths::backOfficeLocal},
                          {"R", paths::backOfficeRemote(QStringLiteral("SRV01"))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OfficeFixture office;
        office.writeSite(QStringLiteral("server=SRV01\nshare.SRV01.changes=") +
                         office.root.file(QStringLiteral("share")));
        makeDinarBackOffice(office, c.path, [](std::vector<CurrencySeed>& list) {
            for (CurrencySeed& c : list) {
                if (c.devise == QLatin1String("EUR")) c.unite = 2;
                if (c.devise == QLatin1String("LYD")) c.unite = 5; // sixteenth
                if (c.devise == QLatin1String("CNY")) {            // seventeenth
                    c.unite = 100;
                    c.buy = Money::fromDouble(40.5);
                    c.sell = Money::fromDouble(40.9);
                }
                if (c.devise == QLatin1String("TND")) c.unite = 7;
            }
        });
        auto board = startDinarBoard(office, 5, c.mode);
        EXPECT_FALSE(showsFailure(*board));
        EXPECT_EQ(caption(*board, "DEV", 1), "2 EUR");
        struct Expect {
            const char* devise;
            double coupure;
        };
        for (const Expect& e :
             {Expect{"EUR", 2}, Expect{"USD", 1}, Expect{"LYD", 5}, Expect{"CNY", 100}, Expect{"TND", 1}})
            EXPECT_EQ(dinarValue(office, QLatin1String(e.devise), "coupure").toDouble(), e.coupure)
                << e.devise;
        EXPECT_EQ(dinarValue(office, QStringLiteral("CNY"), "Prix_Achat").toMoney(), Money::fromDouble(40.5));
        EXPECT_EQ(dinarValue(office, QStringLiteral("EUR"), "unite").toDouble(), 1.0);
        EXPECT_TRUE(office.ctx().handles.backOffice) << "the back office stays open";

        board->keyDown(keys::F7);
        EXPECT_EQ(caption(*board, "DEV", 1), "1 EUR") << "F7 shows the board's own unite";
    }
}

// Modes that name no back office, and a back office that cannot be read: the rows of the dinar file
// stay, the failure is journaled and marked, and the board cycles on.
TEST(DinarSync, LoadGoesOnWhenTheBackOfficeCannotBeRead) {
    struct Case {
        const char* mode;
        bool makeFile;
        const char* why;
    };
    const Case cases[] = {
        {"F", true, "mode « F »"},    {"M", true, "mode « M »"},    {"A", true, "mode « A »"},
        {"L", false, "Base OBRAVEN"}, {"R", true, "aucun serveur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OfficeFixture office;
        if (c.makeFile)
            makeDinarBackOffice(office, paths::backOfficeLocal,
                                [](std::vector<CurrencySeed>& list) { list[0].buy = Money::fromDouble(9); });
        auto board = startDinarBoard(office, 6, c.mode);
        EXPECT_EQ(caption(*board, "ACHAT", 1), "3,402");
        EXPECT_EQ(caption(*board, "DEV", 2), "1 USD");
        EXPECT_TRUE(showsFailure(*board));
        const QString journal = office.journalLines().join(QLatin1Char('\n'));
        EXPECT_TRUE(journal.contains(QStringLiteral("Base OBRAVEN"))) << journal.toStdString();
        EXPECT_TRUE(journal.contains(QString::fromUtf8(c.why))) << journal.toStdString();
        office.clock.advance(30000);
        EXPECT_FALSE(board->ended());
        EXPECT_EQ(caption(*board, "ltime1"), "09:00:30");
    }
}

} // namespace
} // namespace tavorin::test

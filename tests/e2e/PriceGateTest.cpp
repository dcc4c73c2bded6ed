// Wrong prices from every source, as real bank pages, market answers, files and hands give them: the
// real program started on a demo office (or its `load` command) must write none of them, journal the
// currency and the value, and show the status mark; what is right still gets through.

#include "ProgramDrive.h"

#include "ratesheet/BctPageSupport.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/MarketServer.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

namespace tavorin::test {
namespace {

// Two uses rely on this exact text: the file gate expects it followed by " : " and the reason, and
// the window gate only checks that it appears anywhere in the journal.
const QString kJournalRefused = QStringLiteral("prix refusé, rien d'écrit");

// The stored prices of a currency: "buy sell bankBuy bankSell", each with four decimals.
QString stored(const DemoOffice& office, const QString& code,
               const QString& database = QStringLiteral("PARAM.mdb")) {
    // The database is opened afresh on each call, so the values read are whatever the finished run
    // left on disk. The default is the dirham office's PARAM.mdb; the dinar loading passes
    // paramtnd.mdb.
    auto db = openDatabase(office.file(QStringLiteral("tavorin/") + database));
    // The currency code is bound as a parameter, and a snapshot is enough since the rows are only
    // read.
    auto rs = db->openRecordset(QStringLiteral("select * from cours where devise=?"), {code},
                                RecordsetKind::Snapshot);
    QStringList prices;
    // The column order gives "buy sell bankBuy bankSell". A column with no money value is
    // formatted from Money::fromUnits(-1), so the string still compares instead of the call
    // failing. For example, EUR saved at 10,85 and 11,2 starts "10.8500 11.2000".
    for (const char* column : {"Prix_Achat", "Prix_Vente", "Prix_A", "Prix_V"})
        prices << rs->value(QLatin1String(column))
                      .toMoney()
                      .value_or(Money::fromUnits(-1))
                      .format(4, QLatin1Char('.'));
    // The recordset is closed before returning, so nothing stays open while the next run works on
    // the same file.
    rs->close();
    return prices.join(QLatin1Char(' '));
}

// Reads controls.StatusMark.visible from the run's dump. A dump without that control or key gives
// false through toBool's default.
bool markShown(const RunResult& run) {
    return run.dump.value(QStringLiteral("controls"))
        .toObject()
        .value(QStringLiteral("StatusMark"))
        .toObject()
        .value(QStringLiteral("visible"))
        .toBool();
}

// Truncate makes the file hold exactly these bytes even when a case rewrites a file that already
// exists.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// --- The market service ------------------------------------------------------------------------------

QString quote(const QString& pair, const QString& low, const QString& high, const QString& close) {
    // The placeholders are filled in a single arg call: open and close both take `close`, h takes
    // high, l takes low, s takes the pair, and tm takes the local time now. Swapping low and high
    // here is how HighBelowLow builds a quote whose low lies above its high.
    return QStringLiteral(R"({"id":"1","o":"%1","h":"%2","l":"%3","c":"%4","s":"%5","tm":"%6"})")
        .arg(close, high, low, close, pair,
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Wraps the quotes in a successful response; an empty list gives an empty response array.
QByteArray answer(const QStringList& quotes) {
    return (QStringLiteral(R"({"status":true,"response":[)") + quotes.join(QLatin1Char(',')) +
            QStringLiteral("]}"))
        .toUtf8();
}

// A layout-1 board in market mode on the service played here, with no rate file.
struct MarketOffice : DemoOffice {
    // Members are constructed before the constructor body runs, so the server already has a URL
    // when the body writes market_url.
    MarketServer market;
    MarketOffice(const char* basket, const char* choice) : DemoOffice(velmora()) {
        setConfigLine(2, QString());
        setConfigLine(6, QStringLiteral("M"));
        setConfigLine(9, QLatin1String(choice));
        setConfigLine(10, QLatin1String(basket));
        appendSite(QStringLiteral("market_url=%1\nhttp_timeout_s=5").arg(market.url()));
        // The market reads taux_a and taux_v as its own adjustments in centimes, where the demo keeps the
        // rate window's margins in percent: a market office starts without them.
        setColumns(QStringLiteral("taux_a = 0, taux_v = 0"));
    }
    // The update has no where clause, so it changes every currency's row.
    void setColumns(const QString& assignments) const {
        openDatabase(file(QStringLiteral("tavorin/PARAM.mdb")))->execute(QStringLiteral("update cours set ") + assignments);
    }
    // The board runs with --after 1000, the same length the other board runs in these files use.
    RunResult board() const { return run({QStringLiteral("--after"), QStringLiteral("1000")}); }
};

// One market answer the gate must refuse: the basket to ask in, the quotes returned, and the text
// expected in both the journal and the load command's standard error.
struct RefusedQuote {
    const char* name;
    const char* basket;
    QStringList quotes;
    const char* journal; // what the journal says of it
};

void PrintTo(const RefusedQuote& c, std::ostream* os) {
    *os << c.name;
}

class MarketGate : public ::testing::TestWithParam<RefusedQuote> {};

// Prices are read before the run so that "nothing written" is checked as "unchanged". The same
// office is then used by the load command, which must refuse in the same words.
TEST_P(MarketGate, AnAnswerThatCannotBeRightWritesNothingAndSaysWhy) {
    const RefusedQuote& c = GetParam();
    MarketOffice office(c.basket, "c");
    office.market.answer(200, answer(c.quotes).toStdString());
    const QString eur = stored(office, QStringLiteral("EUR"));
    const QString usd = stored(office, QStringLiteral("USD"));
    const RunResult run = office.board();
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Exactly one request shows the board asked the service once and refused the answer it got,
    // rather than never asking.
    EXPECT_EQ(office.market.requests(), 1);
    EXPECT_EQ(stored(office, QStringLiteral("EUR")), eur);
    EXPECT_EQ(stored(office, QStringLiteral("USD")), usd);
    EXPECT_TRUE(office.journal().contains(QString::fromUtf8(c.journal))) << office.journal().toStdString();
    EXPECT_TRUE(markShown(run));
    EXPECT_FALSE(run.boardCaptions().join(u' ').contains(QStringLiteral("922")))
        << "the money type's ceiling";

    // The command a morning timer runs says so too.
    const RunResult load = runCommand(velmora().path, {QStringLiteral("load"), QStringLiteral("market"),
                                                       QStringLiteral("--root"), office.root()});
    // Status 1 is the load command's "no currency written".
    EXPECT_EQ(load.status, 1);
    EXPECT_TRUE(load.err.contains(QString::fromUtf8(c.journal))) << load.err.toStdString();
    EXPECT_EQ(stored(office, QStringLiteral("EUR")), eur);
}

// The two pairs a LIBRE basket asks for; the PANIER cases quote against USD instead.
const QString kUsd = QStringLiteral("USD/MAD");
const QString kEur = QStringLiteral("EUR/MAD");

// The number after "cotation" is the quote's position in the response. In PlusInfiniteClose the
// USD quote comes first and is valid, so the +inf EUR quote is reported as cotation 1.
// HighBelowLow passes 10.9 as low and 10.8 as high, which the journal repeats as they stand.
INSTANTIATE_TEST_SUITE_P(
    Quotes, MarketGate,
    ::testing::Values(
        RefusedQuote{"InfiniteClose", "LIBRE", {quote(kEur, "10.8", "10.9", "inf")}, "cotation 0 illisible"},
        RefusedQuote{"PlusInfiniteClose",
                     "LIBRE",
                     {quote(kUsd, "9.8", "9.9", "9.85"), quote(kEur, "10.8", "10.9", "+inf")},
                     "cotation 1 illisible"},
        RefusedQuote{"HugeExponent", "LIBRE", {quote(kEur, "10.8", "10.9", "1e30")}, "cotation 0 illisible"},
        RefusedQuote{"NineHundredThousandBillion",
                     "LIBRE",
                     {quote(kEur, "10.8", "10.9", "9e14")},
                     "cotation 0 illisible"},
        RefusedQuote{"ADigitStringPastTheCeiling",
                     "LIBRE",
                     {quote(kEur, "10.8", "10.9", "1000000000000000")},
                     "cotation 0 illisible"},
        RefusedQuote{"HighBelowLow",
                     "LIBRE",
                     {quote(kEur, "10.9", "10.8", "10.85")},
                     "plus bas 10.9 au-dessus du plus haut 10.8"},
        // The dollar priced from a euro at a million dollars is 0,000 at four decimals: no price.
        RefusedQuote{"EuroCloseOfAMillionInTheBasket",
                     "PANIER",
                     {quote(QStringLiteral("EUR/USD"), "999999", "1000000", "1000000")},
                     "USD : achat 0,000 nul ou négatif"},
        RefusedQuote{"OnlyPairsNotAsked",
                     "LIBRE",
                     {quote(QStringLiteral("USD/JPY"), "150", "151", "150.5")},
                     "réponse sans aucune des paires demandées"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs the office did not ask for are passed over: the answer prices as the same answer without them.
TEST(MarketGate, QuotesOfOtherPairsChangeNothing) {
    // noisy holds the accepted pairs mixed with pairs no office asks for; plain holds only the
    // accepted pairs, in the same relative order.
    struct Answer {
        const char* basket;
        QStringList noisy, plain;
    } answers[] = {
        {"LIBRE",
         {quote(QStringLiteral("USD/JPY"), "150", "151", "150.5"), quote(kUsd, "9.8", "9.9", "9.85"),
          quote(QStringLiteral("EUR/GBP"), "0.85", "0.86", "0.855"), quote(kEur, "10.8", "10.9", "10.85")},
         {quote(kUsd, "9.8", "9.9", "9.85"), quote(kEur, "10.8", "10.9", "10.85")}},
        {"PANIER",
         {quote(QStringLiteral("EUR/GBP"), "0.85", "0.86", "0.855"),
          quote(QStringLiteral("USD/JPY"), "150", "151", "150.5"),
          quote(QStringLiteral("EUR/USD"), "1.08", "1.09", "1.085"),
          quote(QStringLiteral("GBP/USD"), "1.26", "1.27", "1.265")},
         {quote(QStringLiteral("EUR/USD"), "1.08", "1.09", "1.085"),
          quote(QStringLiteral("GBP/USD"), "1.26", "1.27", "1.265")}},
    };
    // Each basket is run twice, first plain and then noisy, each on a fresh office. The second run
    // therefore starts from the demo's prices, not from what the first run wrote.
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.basket);
        QStringList afterwards[2];
        for (int noisy = 0; noisy < 2; ++noisy) {
            MarketOffice office(a.basket, "c");
            office.market.answer(200, answer(noisy ? a.noisy : a.plain).toStdString());
            const RunResult run = office.board();
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            // No mark may show: every answer here has to be accepted, otherwise equal stored
            // prices could only mean both answers were refused.
            EXPECT_FALSE(markShown(run)) << office.journal().toStdString();
            for (const char* code : {"EUR", "USD", "GBP", "JPY"})
                afterwards[noisy] << stored(office, QLatin1String(code));
        }
        // GBP and JPY are compared as well, so a quote of an unasked pair cannot have been written
        // to one of those rows either.
        EXPECT_EQ(afterwards[1], afterwards[0]);
    }
}

// --- Files and unattended loadings ---------------------------------------------------------------------

TEST(FileGate, ARateFileWithZeroOrNegativePricesWritesNothing) {
    // Each case pairs CRLF rate lines with the reason the journal must give. In the third, buy
    // 11.2 is above sell 11.1, and the reason shows three decimals with a comma: 11,200 and
    // 11,100.
    struct Case {
        const char* lines;
        const char* journal;
    } cases[] = {
        {"USD:9.3:9.5\r\nEUR:0:0\r\n", "EUR : achat 0,000 nul ou négatif"},
        {"EUR:10.9:11.1\r\nUSD:-5:-3\r\n", "USD : achat -5,000 nul ou négatif"},
        {"EUR:11.2:11.1\r\n", "EUR : achat 11,200 au-dessus de la vente 11,100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        DemoOffice office(velmora());
        office.setConfigLine(6, QStringLiteral("F"));
        office.setConfigLine(2, QStringLiteral("C:\\tavorin\\cours.txt"));
        writeFile(office.file(QStringLiteral("tavorin/cours.txt")), c.lines);
        const QString eur = stored(office, QStringLiteral("EUR"));
        const QString usd = stored(office, QStringLiteral("USD"));
        const RunResult run = office.run({QStringLiteral("--after"), QStringLiteral("1000")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(stored(office, QStringLiteral("EUR")), eur);
        EXPECT_EQ(stored(office, QStringLiteral("USD")), usd);
        // The reason follows the refusal prefix after " : ", so the journal line also records that
        // nothing was written.
        EXPECT_TRUE(
            office.journal().contains(kJournalRefused + QStringLiteral(" : ") + QString::fromUtf8(c.journal)))
            << office.journal().toStdString();
        EXPECT_TRUE(markShown(run));
    }
}

// The bank's banknote CSV: a title row, headings, then one row per currency with decimal commas.
const std::string kBanknotes = "\"Cours des billets de banque\"\n"
                               "\"Devise\";\"Achat\";\"Vente\"\n"
                               "\"1 EURO\";10,8123;10,9125\n"
                               "\"1 DOLLAR U.S.A.\";9,9012;10,0514\n";
// Every price of kBanknotes multiplied by ten, for example EUR buy 10,8123 becomes 108,123: a +900
// % move from a first loading.
const std::string kBanknotesTimesTen = "\"Cours des billets de banque\"\n"
                                       "\"Devise\";\"Achat\";\"Vente\"\n"
                                       "\"1 EURO\";108,123;109,125\n"
                                       "\"1 DOLLAR U.S.A.\";99,012;100,514\n";

// The bank answers only paths under /export/blockcsv/. The office is in mode N with the bank's URL
// and key in the site settings.
struct BamOffice : DemoOffice {
    TestHttpServer bank{R"(/export/blockcsv/.*)", "text/csv"};
    BamOffice() : DemoOffice(velmora()) {
        setConfigLine(6, QStringLiteral("N"));
        appendSite(
            QStringLiteral("bam_url=%1\nbam_banknote_key=0123456789abcdef0123456789ABCDEF\nhttp_timeout_s=5")
                .arg(bank.url()));
    }
    // Runs the command as a timer would, with no one at the screen and only the office root given.
    RunResult load(const QString& what) const {
        return runCommand(velmora().path, {QStringLiteral("load"), what, QStringLiteral("--root"), root()});
    }
};

// No one at the screen says yes to a held move, and the manual-import offer is the only question a
// site's answer covers.
TEST(UnattendedGate, AHeldMoveIsNeverConfirmedByARunWithoutAPerson) {
    // The tests give no screen answers to these runs; a moved or refused price from either source,
    // the download or the named import file, must end in status 1 with nothing written.
    struct Case {
        const char* name;
        int bankStatus;
        std::string bankBody;
        std::string importFile; // empty: none named
        const char* stderrHas;
    } cases[] = {
        {"DownloadTimesTen", 200, kBanknotesTimesTen, kBanknotes, "variation retenue, rien d'écrit : EUR"},
        {"ImportTimesTen", 500, "", kBanknotesTimesTen, "variation retenue, rien d'écrit : EUR"},
        {"ImportOfZeroPrices", 500, "",
         "\"Cours des billets de banque\"\n\"Devise\";\"Achat\";\"Vente\"\n\"1 EURO\";0;0\n",
         "prix refusé, rien d'écrit : EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BamOffice office;
        // A first loading sets the bank's rates the next one moves from.
        office.bank.answer(200, kBanknotes);
        ASSERT_EQ(office.load(QStringLiteral("bam")).status, 0);
        const QString eur = stored(office, QStringLiteral("EUR"));
        office.bank.answer(c.bankStatus, c.bankBody);
        // Every case writes and names an import file. In DownloadTimesTen it holds sane prices, so
        // the refusal comes from the download alone.
        writeFile(office.file(QStringLiteral("import.csv")), QByteArray::fromStdString(c.importFile));
        office.appendSite(QStringLiteral("load_import_file=C:\\import.csv"));
        const RunResult run = office.load(QStringLiteral("bam"));
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.stderrHas))) << run.err.toStdString();
        EXPECT_EQ(stored(office, QStringLiteral("EUR")), eur);
        // Only the first 20 characters are checked in the journal, for example "variation retenue,
        // r"; the standard error is checked in full above.
        EXPECT_TRUE(office.journal().contains(QString::fromUtf8(c.stderrHas).left(20)))
            << office.journal().toStdString();
    }
}

// Layout 5 is the dinar office, so prices are stored in paramtnd.mdb and the source is the bct
// page.
TEST(UnattendedGate, TheDinarLoadingHoldsAWildPageWithoutAPerson) {
    DemoOffice office(velmora(), 5);
    TestHttpServer bank(R"(/.*)", "text/html");
    office.appendSite(
        QStringLiteral("bct_url=%1\nhttp_timeout_s=5\nload_import_file=C:\\import.csv").arg(bank.url()));
    const auto load = [&] {
        return runCommand(velmora().path, {QStringLiteral("load"), QStringLiteral("bct"),
                                           QStringLiteral("--root"), office.root()});
    };
    // The first page sets 3,4020. The second gives 9,9990, about 2.94 times that, and must be
    // held.
    bank.answer(200, bctPage({bctRow("EUR", "3,4020 ")}));
    const RunResult first = load();
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QString eur = stored(office, QStringLiteral("EUR"), QStringLiteral("paramtnd.mdb"));
    // A page at three times the day before is a misread page.
    bank.answer(200, bctPage({bctRow("EUR", "9,9990 ")}));
    const RunResult run = load();
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("variation retenue, rien d'écrit : EUR")))
        << run.err.toStdString();
    EXPECT_EQ(stored(office, QStringLiteral("EUR"), QStringLiteral("paramtnd.mdb")), eur);
}

// --- The staff's window --------------------------------------------------------------------------------

// The comma key is the decimal comma: "10,85" is ten eighty-five, never 1085.
TEST(WindowGate, APriceTypedWithTheCommaKeyIsStoredAsTyped) {
    DemoOffice office(velmora());
    office.setConfigLine(2, QString());
    const RunResult run =
        office.drive(QStringLiteral("500:F6,600:click:EUR,700:click:tac,710:Ctrl+A,720:\"10,85\","
                                    "800:click:tvc,810:Ctrl+A,820:\"11,2\",900:click:Command7,"
                                    "1000:click:Command2,1100:F7"),
                     1500);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Cours modifié avec succès"))) << run.err.toStdString();
    // section(0, 1) keeps the buy and sell fields: 10,85 is stored as 10.8500, not 1085.0000.
    EXPECT_EQ(stored(office, QStringLiteral("EUR")).section(QLatin1Char(' '), 0, 1),
              QStringLiteral("10.8500 11.2000"));
}

// A save the gate refuses says so, keeps the window open with the typed prices, and writes nothing.
TEST(WindowGate, ARefusedSaveKeepsTheSheetAndSaysWhy) {
    // The first case types a buy above the sell; the second, on quenlo, presses Command1 over bank
    // rates set to zero.
    struct Case {
        const char* name;
        const Program* program;
        const char* keys; // after F6 and the click on EUR
        const char* message;
    } cases[] = {
        {"BuyAboveSell", &velmora(),
         "700:click:tac,710:Ctrl+A,720:\"11,5\",800:click:tvc,810:Ctrl+A,820:\"11,2\"",
         "EUR : achat 11,500 au-dessus de la vente 11,200"},
        // Bank rates of 0: the margins applied to them give prices of nothing.
        {"AppliedToBankRatesOfZero", &quenlo(), "700:click:Command1", "nul ou négatif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoOffice office(*c.program);
        office.setConfigLine(2, QString());
        // The bank columns are zeroed for both cases before the snapshot, so the comparison at the
        // end covers them too.
        openDatabase(office.file(QStringLiteral("tavorin/PARAM.mdb")))
            ->execute(QStringLiteral("update cours set Prix_A = 0, Prix_V = 0"));
        const QString eur = stored(office, QStringLiteral("EUR"));
        const RunResult run = office.drive(QStringLiteral("500:F6,600:click:EUR,") + QLatin1String(c.keys) +
                                               QStringLiteral(",900:click:Command7"),
                                           1500);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Le cours de EUR n'a pas été modifié")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("Cours modifié avec succès"))) << run.err.toStdString();
        // Only the rate window is still open, which is how the test sees that the refused save
        // kept the sheet.
        EXPECT_EQ(run.windowNames(), QStringList{QStringLiteral("coursgm")});
        EXPECT_EQ(stored(office, QStringLiteral("EUR")), eur);
        EXPECT_TRUE(office.journal().contains(kJournalRefused)) << office.journal().toStdString();
    }
}

// The full build's download under the guard: the bank's own columns are held like the client prices.
TEST(WindowGate, TheBanksColumnsOfAWildDownloadAreHeldForTheStaff) {
    // The same wild download is run twice, answered No then Yes; the only difference expected is
    // whether the tenfold bank rate reaches the database.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        BamOffice office;
        office.bank.answer(200, kBanknotes);
        ASSERT_EQ(office.load(QStringLiteral("bam")).status, 0);
        office.bank.answer(200, kBanknotesTimesTen);
        // The answers are consumed in order: Ok for the file shown, then one per question. The No
        // run gives a single No.
        const RunResult run =
            office.drive(QStringLiteral("500:F6,600:Alt+C"), 1500,
                         // The file shown, then one question per currency moved.
                         yes ? QStringList{QStringLiteral("Ok"), QStringLiteral("Yes"), QStringLiteral("Yes")}
                             : QStringList{QStringLiteral("Ok"), QStringLiteral("No")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // The question may come from either bank column. With three decimals, 10,8123 becomes
        // 10,812, and ten times the value is +900 %.
        EXPECT_TRUE(run.err.contains(QStringLiteral(
                        "EUR : achat banque 10,812 → 108,123 (+900 %). Enregistrer quand même ?")) ||
                    run.err.contains(QStringLiteral(
                        "EUR : vente banque 10,912 → 109,125 (+900 %). Enregistrer quand même ?")))
            << run.err.toStdString();
        // 108.1230 is the tenfold bank buy; it must be stored exactly when the staff answered Yes.
        EXPECT_EQ(stored(office, QStringLiteral("EUR")).contains(QStringLiteral("108.1230")), yes)
            << stored(office, QStringLiteral("EUR")).toStdString() << run.err.toStdString();
    }
}

} // namespace
} // namespace tavorin::test

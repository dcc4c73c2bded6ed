// The dinar window's loadings of the Banque Centrale de Tunisie's rates, against the bank's site played
// on 127.0.0.1: the request, the rows written and priced, and what the staff see.
#include "CoursgtndTestSupport.h"

#include <QDir>
#include <QFile>

namespace tavorin::test {
namespace {

// This is the request the window must send: the day typed as DD/MM/YYYY goes out in year-month-day
// order in select, with langue left empty.
const QString kTarget = QStringLiteral("/bct/siteprod/cours_archiv_xls1.jsp?select=2024-03-15&langue=");
// The downloaded page is saved under C:\BCT, named after the day in day-month-year digits.
const QString kSavedPage = QStringLiteral("C:\\BCT\\CBBET15032024.xls");

// A dinar office whose site settings name the played bank, with margins on EUR and USD.
struct BctOffice : CoursgtndOffice {
    // The server member is built before this body runs, so its URL is ready for the site settings.
    // start() comes last so the window loads with the settings and margins in place; the
    // unreachable case below rewrites the site and calls start() again.
    explicit BctOffice(Edition edition = Edition::Quenlo) : CoursgtndOffice(edition) {
        office.writeSite(QStringLiteral("bct_url=") + server.url() + QStringLiteral("\nhttp_timeout_s=5\n"));
        setMargins("EUR", "1,5", "1,5", "0,5");
        setMargins("USD", "2", "2", "0");
        start();
    }
    // Loads the bank's table of 15 March 2024 as `page`.
    void loadDay(const std::string& page, int status = 200) {
        // The answer is set before loadBct so the single request receives it, and the queued input
        // answers the window's question for the day.
        server.answer(status, page);
        office.dialogs.queueInput(QStringLiteral("15/03/2024"));
        w().loadBct();
    }
    // Paths in the window's Windows form are resolved onto the test office's drives.
    bool savedPageExists() const { return QFile::exists(office.drives.resolve(kSavedPage)); }
    // The board file's lines; none when there is no file.
    std::optional<QStringList> boardFileLines() const {
        // A file that cannot be opened gives nullopt, which the tests compare against to prove
        // that a loading wrote no board file.
        QFile file(office.drives.resolve(QStringLiteral("C:\\cours.ini")));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        // Lines end in CRLF and are read as Latin-1; empty pieces, such as the one after the last
        // CRLF, are dropped.
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    BctServer server;
};

struct Priced {
    const char* devise;
    const char* rate;
    const char* buy;     // Prix_Achat: rate × (1 − taux_a %), three decimals
    const char* sell;    // Prix_Vente: rate × (1 + taux_v %), three decimals
    const char* cession; // prix_c: rate × (1 − taux_bq %), four decimals
};

// 3,215 × 0,985 = 3,166775; × 1,015 = 3,263225; × 0,995 = 3,198925.
// 2,957 × 0,98 = 2,89786; × 1,02 = 3,01614; a cession rate of 0 keeps the rate.
const Priced kEur{"EUR", "3,215", "3,167", "3,263", "3,1989"};
// Rounded: 3,166775 → 3,167, 3,263225 → 3,263, 3,198925 → 3,1989, 2,89786 → 2,898 and 3,01614 →
// 3,016.
const Priced kUsd{"USD", "2,957", "2,898", "3,016", "2,957"};

void expectPriced(const CoursgtndOffice& o, const Priced& p) {
    SCOPED_TRACE(p.devise);
    // A page cell such as "3,2150 " must end up stored as the amount 3,215.
    EXPECT_EQ(o.storedMoney(p.devise, "Prix_A"), amount(p.rate));
    EXPECT_EQ(o.storedMoney(p.devise, "Prix_V"), amount(p.rate)) << "one rate in both bank columns";
    EXPECT_EQ(o.storedMoney(p.devise, "Prix_Achat"), amount(p.buy));
    EXPECT_EQ(o.storedMoney(p.devise, "Prix_Vente"), amount(p.sell));
    EXPECT_EQ(o.storedMoney(p.devise, "prix_c"), amount(p.cession));
    // Date_MAJ must be midnight of the day the loading runs, which differs from the day the page
    // is for.
    EXPECT_EQ(o.stored(p.devise, "Date_MAJ").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(0, 0)))
        << "the day of the loading, not the day asked for";
}

// The columns a loading writes, to see that a row kept them all.
std::vector<FieldValue> rowOf(const CoursgtndOffice& o, const char* devise) {
    // This snapshot of every column a loading writes is taken before and compared after, so any
    // partial write to a row shows.
    std::vector<FieldValue> values;
    for (const char* column : {"Prix_A", "Prix_V", "Prix_Achat", "Prix_Vente", "prix_c", "Date_MAJ"})
        values.push_back(o.stored(devise, column));
    return values;
}

TEST(CoursgtndBct, AsksTheDayFetchesItsTableAndPricesEachCurrencyFromItsMargins) {
    // Both editions must load the same way, so the whole run is repeated for each with its own
    // office.
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        SCOPED_TRACE(editionName(edition).toStdString());
        BctOffice o(edition);
        const auto gbp = rowOf(o, "GBP");
        const auto chf = rowOf(o, "CHF");
        // The folder is removed first, so the loading has to create it again.
        QDir(o.office.drives.resolve(QStringLiteral("C:\\BCT"))).removeRecursively();

        // The rates carry four decimals and a trailing space, as the bank's cells do.
        o.loadDay(bctPage({bctRow("EUR", "3,2150 "), bctRow("USD", "2,9570 ")}));

        // Exactly one request goes out, with the path and day built as in kTarget.
        EXPECT_EQ(o.server.targets(), QStringList{kTarget});
        expectPriced(o, kEur);
        expectPriced(o, kUsd);
        EXPECT_EQ(rowOf(o, "GBP"), gbp) << "the heading row is no currency";
        EXPECT_EQ(rowOf(o, "CHF"), chf) << "nor is the last row";
        // A single information message sums up the loading.
        ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
        const MessageRequest& told = o.office.dialogs.messages()[0];
        // How many were written and which, and the office's currencies the page does not have: MAD is
        // never in the manual-exchange table, and its price stays as it was.
        EXPECT_EQ(told.text,
                  "Cours du 15/03/2024 actualisé avec succès\n2 devises mises à jour : EUR, USD.\n"
                  "Absentes de la page, leurs prix restent : AED, BHD, CAD, CHF, CNY, DKK, GBP, JPY, "
                  "KWD, LYD, MAD, NOK, QAR, SAR, SEK.");
        EXPECT_EQ(told.icon, MessageIcon::Information);
        // With nothing left unwritten, the saved page is deleted; in the broken-row case below it
        // stays.
        EXPECT_FALSE(o.savedPageExists()) << "the page is deleted once loaded";
        EXPECT_TRUE(QDir(o.office.drives.resolve(QStringLiteral("C:\\BCT"))).exists()) << "made when missing";
        // Grid rows follow the combo's order, so the combo index finds the row. Column 4 is Achat
        // Bank and column 2 is Achat Client, as the dinar window's headers list them.
        const int eur = int(o.w().combo1Items().indexOf(QStringLiteral("EUR")));
        ASSERT_GE(eur, 0);
        EXPECT_EQ(o.w().gridRows()[eur][4], "3,215") << "the grid shows the loaded rates";
        EXPECT_EQ(o.w().gridRows()[eur][2], "3,167");
        const std::optional<QStringList> board = o.boardFileLines();
        ASSERT_TRUE(board.has_value()) << "the board file follows the loading";
        // Board lines read code:buy:sell with a dot as the decimal sign and carry the client
        // prices, here 3,167 and 3,263.
        EXPECT_TRUE(board->contains(QStringLiteral("EUR:3.167:3.263"))) << board->join(' ').toStdString();
        // The dinar, the office's own currency, gets no board line.
        EXPECT_FALSE(board->join(' ').contains(QStringLiteral("TND")));
    }
}

// Cancelling, an empty answer, a word and a date the window refuses must each stop before any
// request or message.
TEST(CoursgtndBct, NoDayMeansNoRequestAndNoMessage) {
    BctOffice o;
    const std::optional<QString> answers[] = {std::nullopt, QString(), QStringLiteral("hier"),
                                              QStringLiteral("30/12/1899")};
    for (const auto& answer : answers) {
        o.office.dialogs.queueInput(answer);
        o.w().loadBct();
    }
    EXPECT_TRUE(o.server.targets().isEmpty());
    EXPECT_TRUE(o.office.dialogs.messages().empty());
    // The dialog log holds one question per attempt and nothing else.
    EXPECT_EQ(o.office.dialogs.log().size(), 4) << "the question only, each time";
}

TEST(CoursgtndBct, AFailedDownloadSaysSoAndChangesNothing) {
    // When reachable is false, the site points at a URL where no server answers, so no status is
    // ever received.
    struct Case {
        const char* name;
        int status;
        bool reachable;
    };
    for (const Case& c :
         {Case{"NotFound", 404, true}, Case{"ServerError", 500, true}, Case{"NoServer", 0, false}}) {
        SCOPED_TRACE(c.name);
        BctOffice o;
        if (!c.reachable) {
            o.office.writeSite(QStringLiteral("bct_url=http://127.0.0.1:1\nhttp_timeout_s=5\n"));
            o.start();
        }
        // The snapshot is taken before the attempt, because a failed download must leave the row
        // as it was.
        const auto eur = rowOf(o, "EUR");
        o.loadDay(bctPage({bctRow("EUR", "3,2150 ")}), c.status);
        EXPECT_EQ(rowOf(o, "EUR"), eur);
        ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
        // The cause is told with the message, as the journal has it.
        const QString told = o.office.dialogs.messages()[0].text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("Erreur durant le téléchargement\n"))) << told.toStdString();
        // section(…, 1) takes everything after the first line, which is the cause; the journal's
        // last line must end with that same cause.
        EXPECT_TRUE(o.office.journalLines().last().endsWith(told.section(QLatin1Char('\n'), 1)))
            << told.toStdString();
        EXPECT_EQ(o.office.dialogs.messages()[0].icon, MessageIcon::Critical);
        // Nothing is saved when the download fails.
        EXPECT_FALSE(o.savedPageExists());
        const QStringList journal = o.office.journalLines();
        ASSERT_FALSE(journal.isEmpty());
        EXPECT_TRUE(journal.last().contains(QStringLiteral("téléchargement")))
            << journal.last().toStdString();
    }
}

TEST(CoursgtndBct, ABrokenRowOrAnUnknownCodeIsSkippedAndTheOthersAreWritten) {
    BctOffice o;
    const auto cad = rowOf(o, "CAD");
    o.loadDay(bctPage({bctRow("EUR", "3,2150 "), bctRow("CAD", "n/a    "), bctRow("XAU", "9,1234 "),
                       bctRow("USD", "2,9570 ")}));
    expectPriced(o, kEur);
    expectPriced(o, kUsd);
    EXPECT_EQ(rowOf(o, "CAD"), cad) << "a rate that is no number writes nothing";
    ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
    // A loading with a currency left unwritten still reports success, but as a warning, and the
    // page is kept for inspection.
    EXPECT_EQ(o.office.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(
        o.messages(),
        QStringList{"Cours du 15/03/2024 actualisé avec succès\n2 devises mises à jour : EUR, USD.\n"
                    "Non mises à jour, leurs prix restent :\n"
                    "CAD : « n/a     » n'est pas un nombre (ligne 2), rien d'écrit\n"
                    "Absentes de la page, leurs prix restent : AED, BHD, CHF, CNY, DKK, GBP, JPY, KWD, LYD, "
                    "MAD, NOK, QAR, SAR, SEK.\n"
                    "Le fichier C:\\BCT\\CBBET15032024.xls est gardé."});
    EXPECT_TRUE(o.savedPageExists()) << "a page some of whose currencies were not written stays";
    const QStringList journal = o.office.journalLines();
    // The journal records the skipped row exactly once.
    EXPECT_TRUE(journal.filter(QStringLiteral("ligne 2")).size() == 1) << journal.join('\n').toStdString();
}

// Neither a page without a table nor a page whose only office currency carries a dash rate writes
// anything. Each gives its own warning naming the kept page, and no board file is written.
TEST(CoursgtndBct, APageWithNoRateOfTheOfficeIsNoSuccess) {
    BctOffice o;
    const auto eur = rowOf(o, "EUR");
    o.loadDay("<html><body>Service indisponible</body></html>");
    o.loadDay(bctPage({bctRow("XAU", "9,1234 "), bctRow("EUR", "-------")}));
    EXPECT_EQ(rowOf(o, "EUR"), eur);
    ASSERT_EQ(o.office.dialogs.messages().size(), 2u);
    for (const MessageRequest& m : o.office.dialogs.messages()) {
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Aucun cours n'a été mis à jour")))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(kSavedPage)) << "names the page, which stays to be looked into";
    }
    EXPECT_TRUE(o.savedPageExists());
    EXPECT_EQ(o.boardFileLines(), std::nullopt);
}

TEST(CoursgtndBct, MarginsMissingOnARowKeepItsPricesButNotItsRate) {
    BctOffice o;
    // With taux_a emptied on EUR, the buying price cannot be derived.
    o.setColumn("EUR", "taux_a", FieldValue());
    const auto buy = o.storedMoney("EUR", "Prix_Achat");
    // A rate whose selling price stays above the buying price kept.
    o.loadDay(bctPage({bctRow("EUR", "3,4150 ")}));
    // Prix_A still takes the rate, and Prix_Vente is priced from it: 3,415 × 1,015 = 3,466225 →
    // 3,466.
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("3,415"));
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), buy);
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Vente"), amount("3,466"));
    // The kept column is journaled once, named together with the currency.
    EXPECT_EQ(o.office.journalLines().filter(QStringLiteral("EUR : Prix_Achat")).size(), 1);
}

// The page as the bank publishes it today: rows of four cells in two tables, the manual-exchange one
// taken, each rate brought from the bank's unit to the office's `unite`.
TEST(CoursgtndBct, TodaysPageTakesTheManualExchangeRatesAtTheOfficesUnits) {
    // Each currency's office unit is set before loading, so the conversion has a unit to scale to.
    BctOffice o;
    struct Unit {
        const char* devise;
        double officeUnit;
        const char* bankUnit;
        const char* bankRate;
        const char* stored; // bank rate × office unit ÷ bank unit, to the ten-thousandth, ties to even
    };
    // Worked examples: CHF 37,157 × 1 ÷ 10 = 3,7157; DKK 45,487 × 10 ÷ 100 = 4,5487; NOK 28,325 ÷
    // 100 = 0,28325, a tie rounded to the even 0,2832; SAR 8,341 × 100 ÷ 10 = 83,41.
    const Unit units[] = {
        {"EUR", 1, "1", "3,412", "3,412"},        {"CHF", 1, "10", "37,157", "3,7157"},
        {"JPY", 1000, "1000", "21,320", "21,32"}, {"DKK", 10, "100", "45,487", "4,5487"},
        {"NOK", 1, "100", "28,325", "0,2832"},    {"SAR", 100, "10", "8,341", "83,41"},
    };
    std::vector<BctCellRow> manual;
    for (const Unit& u : units) {
        o.setColumn(u.devise, "unite", u.officeUnit);
        manual.push_back({"XXX", "NOM", u.devise, u.bankUnit, u.bankRate});
    }
    manual.push_back({"SWE", "COURONNE SUEDOISE", "SEK", "1O", "3,060"}); // a letter O in the unit
    const auto sek = rowOf(o, "SEK");
    // EUR appears in both tables with different rates; the first table's 3,3842 must be ignored in
    // favour of the manual table's 3,412.
    o.loadDay(bctTodayPage("15/03/2024", {{"UEM", "EURO", "EUR", "1", "3,3842"}}, manual));

    for (const Unit& u : units) {
        SCOPED_TRACE(u.devise);
        EXPECT_EQ(o.storedMoney(u.devise, "Prix_A"), amount(u.stored));
        EXPECT_EQ(o.storedMoney(u.devise, "Prix_V"), amount(u.stored));
    }
    // EUR is priced from 3,412: × 0,985 = 3,36082 → 3,361; × 1,015 = 3,46318 → 3,463; × 0,995 =
    // 3,39494 → 3,3949.
    expectPriced(o, {"EUR", "3,412", "3,361", "3,463", "3,3949"});
    // The unit "1O" is not a whole positive number, so SEK is left unwritten and reported; the
    // other six are still written and the board file follows.
    EXPECT_EQ(rowOf(o, "SEK"), sek);
    ASSERT_EQ(o.messages().size(), 1);
    EXPECT_TRUE(o.messages()[0].startsWith("Cours du 15/03/2024 actualisé avec succès\n"
                                           "6 devises mises à jour : EUR, CHF, JPY, DKK, NOK, SAR.\n"
                                           "Non mises à jour, leurs prix restent :\n"
                                           "SEK : unité « 1O » qui n'est pas un nombre entier positif"))
        << o.messages()[0].toStdString();
    const QString journal = o.office.journalLines().join('\n');
    EXPECT_TRUE(journal.contains(QStringLiteral("SEK : unité « 1O »"))) << journal.toStdString();
    EXPECT_TRUE(o.boardFileLines().has_value());
}

// The bank may silently answer a nearby day: a page whose day is not the one asked writes nothing.
TEST(CoursgtndBct, APageOfAnotherDayIsRefused) {
    // Both a page for a neighbouring day and a page with an impossible day are refused.
    for (const char* said : {"14/03/2024", "31/02/2024"}) {
        SCOPED_TRACE(said);
        BctOffice o;
        const auto eur = rowOf(o, "EUR");
        o.loadDay(bctTodayPage(said, {}, {{"UEM", "EURO", "EUR", "1", "3,412"}}));
        EXPECT_EQ(rowOf(o, "EUR"), eur);
        ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
        const MessageRequest& told = o.office.dialogs.messages()[0];
        EXPECT_EQ(told.icon, MessageIcon::Exclamation);
        EXPECT_TRUE(told.text.contains(QStringLiteral("15/03/2024"))) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QStringLiteral("aucun cours n'a été mis à jour")));
        // A refusal writes no board file, and the journal names the day asked.
        EXPECT_EQ(o.boardFileLines(), std::nullopt);
        EXPECT_TRUE(o.office.journalLines().join('\n').contains(QStringLiteral("15/03/2024")));
    }
}

// --- The manual import --------------------------------------------------------------------------------

TEST(CoursgtndBctImport, ReadsTheChosenPageWithoutDateAndKeepsTheFile) {
    // The page is placed under the office root, away from C:\BCT.
    BctOffice o;
    const QString page = o.office.root.path() + QStringLiteral("/Téléchargements/cours.xls");
    QDir().mkpath(QFileInfo(page).path());
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(bctPage({bctRow("EUR", "3,2150 "), bctRow("USD", "2,9570 ")})));
    file.close();

    // When the file dialog is cancelled, the dialog is asked with its title and nothing else
    // follows.
    o.office.dialogs.queueFile(std::nullopt);
    o.w().importBct();
    EXPECT_EQ(o.office.dialogs.log(), QStringList{"file: Emplacement de fichier du Cours"});
    EXPECT_TRUE(o.office.dialogs.messages().empty()) << "no file chosen: nothing";

    // The import reads the same page format but has no day, so the success message leaves the day
    // blank. The chosen file is kept, no request goes out and no board file is written.
    o.office.dialogs.queueFile(page);
    o.w().importBct();
    expectPriced(o, kEur);
    expectPriced(o, kUsd);
    ASSERT_EQ(o.messages().size(), 1);
    EXPECT_TRUE(
        o.messages()[0].startsWith("Cours du  actualisé avec succès\n2 devises mises à jour : EUR, USD.\n"))
        << o.messages()[0].toStdString();
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_TRUE(o.server.targets().isEmpty());
    EXPECT_EQ(o.boardFileLines(), std::nullopt) << "the import writes no board file";
}

// A missing file gives a critical message naming it and writes nothing.
TEST(CoursgtndBctImport, AFileThatCannotBeReadIsSaid) {
    BctOffice o;
    const auto eur = rowOf(o, "EUR");
    o.office.dialogs.queueFile(o.office.root.path() + QStringLiteral("/absent.xls"));
    o.w().importBct();
    EXPECT_EQ(rowOf(o, "EUR"), eur);
    ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
    EXPECT_EQ(o.office.dialogs.messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(o.office.dialogs.messages()[0].text.contains(QStringLiteral("absent.xls")));
}

} // namespace
} // namespace tavorin::test

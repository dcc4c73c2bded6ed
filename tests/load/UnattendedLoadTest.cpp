// The staff's loadings run with no one at the screen: rates written only when the loading succeeded,
// the questions answered as site.ini says, the exit status saying whether every currency was written,
// and the reasons of what was not handed back.
#include "load/UnattendedLoad.h"

#include "market/MarketPricing.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"
#include "support/BamExport.h"
#include "support/TestHttpServer.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// The "BankAnswers" case expects EUR and USD written from this export, so it carries those two
// currencies in the layout the bank's download returns.
const std::string& kExport = kBamExportEurUsd;

// Builds a three-line export: the quoted heading, the column header and a single "1 EURO" row.
// Only the heading changes between cases, so whether the import accepts the file rests on the day
// named there; "TheFileToImportSaysItsDay" then writes EUR alone.
std::string exportHeaded(const std::string& heading) {
    return "\"" + heading + "\"\n\"Devise\";\"Achat\";\"Vente\"\n\"1 EURO\";10,8123;10,9125\n";
}

// The bank's table as the positional reading takes it (cell 3 ends with the code, cell 5 holds the rate
// before "</div>"), between a heading row and a last row.
std::string bctRow(const std::string& code, const std::string& rate) {
    // Each rate is passed with its trailing padding, e.g. "3,4020 ". The refusals in
    // "BctSomeRowsUnreadable" quote the cell text with that padding, as in « 0,0000  ».
    return "<tr><td>1</td><td>NOM</td><td>1</td><td>" + code + "</td><td>10</td><td><div>" + rate +
           "</div></td></tr>\n";
}
std::string bctPage(const std::string& rows) {
    return "<table>" + bctRow("GBP", "9,9999 ") + rows + bctRow("CHF", "8,8888 ") + "</table><p>fin</p>\n";
}

// The market's quotes, at the fixture's clock (14/12/2026 09:00) unless said.
std::string quotes(const QStringList& codes, const char* tm = "2026-12-14 08:55:00") {
    // The array is opened here so the loop can tell the first quote by the '[' still at the end of
    // the body.
    std::string body = R"({"status":true,"response":[)";
    // A comma goes before every quote but the first: {"EUR","USD"} gives
    // [{…"s":"EUR/MAD"…},{…"s":"USD/MAD"…}]. Each quote gets the same high, low, close and time.
    for (const QString& code : codes)
        body += (body.back() == '[' ? "" : ",") + std::string(R"({"h":"1.1","l":"1.0","c":"1.05","s":")") +
                code.toStdString() + R"(/MAD","tm":")" + tm + R"("})";
    // Closes the quote array and the outer object, so an empty code list still yields a
    // well-formed answer with an empty array.
    return body + "]}";
}

// Takes the first three letters of each pair of the LIBRE basket, e.g. "EUR/MAD" gives "EUR", so
// the market cases quote exactly the pairs that basket asks for.
QStringList libreCodes() {
    QStringList codes;
    for (const QString& pair : basketPairs(MarketPricing::Basket::Libre))
        codes << pair.left(3);
    return codes;
}

// One file placed under the office's import/ folder and named to the load through load_import_file
// in site.ini.
struct ImportFile {
    const char* name; // under C:\import\, empty: none
    std::string text;
    // Left invalid, the file keeps the modification time it got when written.
    QDateTime written; // its modification time, when set
};

// One unattended run and what it must produce. The day is dd/MM/yyyy text or empty, and
// "31/02/2024" is refused as no date.
struct LoadCase {
    const char* name;
    Edition edition;
    const char* what;
    const char* day;
    int bankStatus;
    std::string bankBody;
    ImportFile import;
    int status;       // of `velmora load`
    const char* said; // a part of standard output
    const char* why;  // a part of standard error
};

// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class UnattendedLoad : public testing::TestWithParam<LoadCase> {};

// Each case gets a fresh office, server and site.ini, so no case sees the rates written by
// another.
TEST_P(UnattendedLoad, ExitsZeroOnlyWhenEveryCurrencyWasWritten) {
    const LoadCase& c = GetParam();
    OfficeFixture office(c.edition);
    // One server plays the three: the banks' exports and pages, and the market.
    TestHttpServer bank(R"(/.*)", "text/plain");
    // Every path gets this status and body, so within one case the export, the page and the market
    // all succeed or all fail together.
    bank.answer(c.bankStatus, c.bankBody);
    office.writeStandardConfig(1, QStringLiteral("N"));
    // All three services point at the one server. The bank's key is set so that "bam" actually
    // asks the server; without it the load goes straight to the file, as the later test shows.
    QString site = QStringLiteral("bam_url=%1\nbct_url=%1\nmarket_url=%1\n"
                                  "bam_banknote_key=0123456789abcdef0123456789ABCDEF\nhttp_timeout_s=5\n")
                       .arg(bank.url());
    // An empty name (first character NUL) means the case has no file to import, and no
    // load_import_file line is written.
    if (*c.import.name) {
        const QString relative = QStringLiteral("import/") + QLatin1String(c.import.name);
        office.root.write(relative, QByteArray::fromStdString(c.import.text));
        // Setting the time tests the modification date as the file's day. kThe15th is accepted for
        // 15/03/2024, while three days earlier gives the 12/03/2024 named in the refusal.
        if (c.import.written.isValid()) {
            QFile file(office.root.file(relative));
            // setFileTime needs an open file. ASSERT ends the case here, because the load would
            // otherwise see the wrong date.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(c.import.written, QFileDevice::FileModificationTime));
        }
        site += QStringLiteral("load_import_file=C:\\import\\%1\n").arg(QLatin1String(c.import.name));
    }
    // site.ini is written only once every line, including the optional import file, has been
    // added.
    office.writeSite(site);

    const LoadOutcome outcome = runUnattendedLoad(c.edition, office.drives, office.clock,
                                                  QLatin1String(c.what), QLatin1String(c.day));

    // Lines are joined with '\n' so an expected message can span two lines, as the two refusals of
    // "BctSomeRowsUnreadable" do.
    const QString said = outcome.said.join(QLatin1Char('\n'));
    const QString why = outcome.why.join(QLatin1Char('\n'));
    // On a wrong status, both streams are printed to show what the load did.
    EXPECT_EQ(outcome.status, c.status) << said.toStdString() << "\n" << why.toStdString();
    // Rates count as written exactly when the status is AllWritten or Partial; NothingWritten and
    // Refused must leave them unwritten.
    EXPECT_EQ(outcome.written, c.status == loadstatus::AllWritten || c.status == loadstatus::Partial);
    // An empty expected text is contained in any string, so cases with "" check nothing of that
    // stream.
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << why.toStdString();
    // Partial may report why some currencies were left out, but a full load must report nothing on
    // standard error.
    if (c.status == loadstatus::AllWritten) {
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    }
}

// 15/03/2024 07:30, the day the bam cases ask for; addDays(-3) gives the 12/03/2024 that the
// refusal names.
const QDateTime kThe15th(QDate(2024, 3, 15), QTime(7, 30));

// The fixture's clock reads 14/12/2026 09:00. Quotes at 02/11/2026 09:00 are 42 days old, beyond
// the 4 allowed, so nothing is written. Asking the market for 01/01/2020 is Refused, since only
// the current rates exist. Three pairs asked, with GBP absent from the answer, is Partial.
const LoadCase kCases[] = {
    {"BankAnswers",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     200,
     kExport,
     {"", {}, {}},
     loadstatus::AllWritten,
     "bam : 2 devise(s) écrite(s) : EUR, USD ; absente(s) du fichier : ",
     ""},
    // Half of USD's pair is no rate: nothing of USD is written, and the load says so.
    {"ABadBuyingRateLeavesTheCurrencyOut",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     200,
     "h\nh\n\"1 EURO\";10,8123;10,9125\n\"1 DOLLAR U.S.A.\";abc;10,0514\n",
     {"", {}, {}},
     loadstatus::Partial,
     "1 devise(s) écrite(s) : EUR ; non écrite(s) : USD",
     "non écrite : USD : champ 1 (achat) : « abc » n'est pas un nombre (ligne 3), rien d'écrit"},
    {"BankFailsAndNoFileToImport",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     500,
     kExport,
     {"", {}, {}},
     loadstatus::NothingWritten,
     "",
     "Erreur durant le téléchargement ou fichier inexistant!"},
    // The manual import reads the columns by their own rule (the selling column first).
    {"TheFileToImportSaysItsDay",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     500,
     "",
     {"bam.csv", exportHeaded("Cours des billets du 15/03/2024"), {}},
     loadstatus::AllWritten,
     "1 devise(s) écrite(s) : EUR",
     ""},
    {"TheFileToImportIsNamedByItsDay",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     500,
     "",
     {"CBBET15032024.csv", kExport, {}},
     loadstatus::AllWritten,
     "2 devise(s) écrite(s)",
     ""},
    {"TheFileToImportWasWrittenThatDay",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     500,
     "",
     {"bam.csv", kExport, kThe15th},
     loadstatus::AllWritten,
     "2 devise(s) écrite(s)",
     ""},
    {"TheFileToImportIsOfAnotherDay",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     500,
     "",
     {"bam.csv", exportHeaded("Cours des billets du 14/03/2024"), {}},
     loadstatus::NothingWritten,
     "",
     "le fichier C:\\import\\bam.csv n'est pas importé : il donne les cours du 14/03/2024 (d'après son "
     "en-tête), pas ceux du 15/03/2024 demandé"},
    {"TheFileToImportWasWrittenAnotherDay",
     Edition::Velmora,
     "bam",
     "15/03/2024",
     500,
     "",
     {"bam.csv", kExport, kThe15th.addDays(-3)},
     loadstatus::NothingWritten,
     "",
     "il donne les cours du 12/03/2024 (date de modification du fichier), pas ceux du 15/03/2024 demandé"},
    {"NoSuchDay",
     Edition::Velmora,
     "bam",
     "31/02/2024",
     200,
     kExport,
     {"", {}, {}},
     loadstatus::NothingWritten,
     "",
     "n'est pas une date"},
    {"CompactBuildWithoutFallback",
     Edition::Quenlo,
     "bam",
     "",
     404,
     "",
     {"bam.csv", kExport, {}},
     loadstatus::NothingWritten,
     "",
     "Erreur durant le téléchargement"},
    {"AFileOfHeadingsOnly",
     Edition::Quenlo,
     "bam",
     "",
     200,
     "\"Cours\"\n\"Devise\";\"Achat\"\n",
     {"", {}, {}},
     loadstatus::NothingWritten,
     "",
     "ne contient aucune ligne de cours"},
    {"AnHtmlPageServedAsTheExport",
     Edition::Velmora,
     "bam",
     "",
     200,
     "<html>\n<head><title>Maintenance</title></head>\n<body>\n<p>Le site est en "
     "maintenance.</p>\n</body>\n</html>\n",
     {"", {}, {}},
     loadstatus::NothingWritten,
     "",
     "est une page web, pas un fichier de cours"},
    {"BctEveryCurrencyOfThePage",
     Edition::Velmora,
     "bct",
     "",
     200,
     bctPage(bctRow("EUR", "3,4020 ") + bctRow("USD", "2,9570 ")),
     {"", {}, {}},
     loadstatus::AllWritten,
     "bct : 2 devise(s) écrite(s) : EUR, USD ; absente(s) de la page : ",
     ""},
    // EUR good, USD "n/a" and GBP 0 wrote EUR alone and exited 0.
    {"BctSomeRowsUnreadable",
     Edition::Velmora,
     "bct",
     "",
     200,
     bctPage(bctRow("EUR", "3,4020 ") + bctRow("USD", "n/a    ") + bctRow("GBP", "0,0000 ")),
     {"", {}, {}},
     loadstatus::Partial,
     "1 devise(s) écrite(s) : EUR ; non écrite(s) : USD, GBP",
     "non écrite : USD : « n/a     » n'est pas un nombre (ligne 2), rien d'écrit\n"
     "non écrite : GBP : cours « 0,0000  » nul ou négatif (ligne 3), rien d'écrit"},
    {"MarketQuotesOfTheMorning",
     Edition::Velmora,
     "market",
     "",
     200,
     quotes(libreCodes()),
     {"", {}, {}},
     loadstatus::AllWritten,
     "market : 14 devise(s) écrite(s)",
     ""},
    {"MarketQuotesOfToday",
     Edition::Velmora,
     "market",
     "14/12/2026",
     200,
     quotes(libreCodes()),
     {"", {}, {}},
     loadstatus::AllWritten,
     "devise(s) écrite(s)",
     ""},
    {"MarketQuotesSixWeeksOld",
     Edition::Velmora,
     "market",
     "",
     200,
     quotes(libreCodes(), "2026-11-02 09:00:00"),
     {"", {}, {}},
     loadstatus::NothingWritten,
     "",
     "cotation EUR/MAD périmée : du 02/11/2026 09:00, plus de 4 jours avant le 14/12/2026 09:00"},
    {"MarketAnswerWithoutAPairAsked",
     Edition::Velmora,
     "market",
     "",
     200,
     quotes({QStringLiteral("EUR"), QStringLiteral("USD")}),
     {"", {}, {}},
     loadstatus::Partial,
     "2 devise(s) écrite(s) : EUR, USD",
     "non écrite : GBP : pas de cotation GBP/MAD dans la réponse du service"},
    {"MarketOfAnotherDay",
     Edition::Velmora,
     "market",
     "01/01/2020",
     200,
     quotes(libreCodes()),
     {"", {}, {}},
     loadstatus::Refused,
     "",
     "le service de cours ne donne que les cours du moment (ceux du 14/12/2026)"},
    {"CompactBuildHasNoMarket",
     Edition::Quenlo,
     "market",
     "",
     200,
     "",
     {"", {}, {}},
     loadstatus::NothingWritten,
     "",
     "pas de cours du marché"},
    {"UnknownLoading",
     Edition::Velmora,
     "bank",
     "",
     200,
     "",
     {"", {}, {}},
     loadstatus::Refused,
     "",
     "chargement inconnu"},
};

INSTANTIATE_TEST_SUITE_P(Load, UnattendedLoad, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                             // The case name becomes the test name, so each name must be unique
                             // and made only of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// With the bank away, a file of another day is refused each morning: never taken as today's.
TEST(UnattendedLoad, AFileOfAnotherDayIsRefusedEveryMorning) {
    OfficeFixture office;
    TestHttpServer bank(R"(/.*)", "text/plain");
    // The bank always fails, so the only rates the load could write come from the import file.
    bank.answer(500, "");
    // The file names 12/12/2026, two days before the fixture's clock.
    office.root.write(QStringLiteral("import/bam.csv"),
                      QByteArray::fromStdString(exportHeaded("Cours des billets du 12/12/2026")));
    office.writeSite(QStringLiteral("bam_url=%1\nbam_banknote_key=0123456789abcdef0123456789ABCDEF\n"
                                    "http_timeout_s=5\nload_import_file=C:\\import\\bam.csv\n")
                         .arg(bank.url()));
    // No day is given, so each run asks for the clock's day: 14/12/2026, then 15/12/2026, and
    // neither matches the file's 12/12/2026.
    for (int morning = 0; morning < 2; ++morning) {
        const LoadOutcome outcome = runUnattendedLoad(Edition::Velmora, office.drives, office.clock,
                                                      QStringLiteral("bam"), QString());
        EXPECT_EQ(outcome.status, loadstatus::NothingWritten);
        // Advances one day: 24 × 3600 × 1000 = 86,400,000 ms.
        office.clock.advance(24 * 3600 * 1000LL);
    }
    // EUR's Prix_A must still equal a default Money, so neither morning wrote the file's rate.
    auto rs =
        office.openParam()->openRecordset(QStringLiteral("select Prix_A from cours where devise='EUR'"));
    EXPECT_EQ(rs->value(0).toMoney(), Money());
}

// Without the bank's key there is nothing to download: the file to import is still taken only for the
// day asked.
TEST(UnattendedLoad, WithoutTheBanksKeyTheFileToImportMustHoldTheDayAsked) {
    struct Case {
        const char* heading;
        int status;
    };
    // The file is read for 15/03/2024; a heading of that day is written, while a heading of the
    // 16th is refused.
    for (const Case& c : {Case{"Cours des billets du 15/03/2024", loadstatus::AllWritten},
                          Case{"Cours des billets du 16/03/2024", loadstatus::NothingWritten}}) {
        SCOPED_TRACE(c.heading);
        // A fresh office per heading, so the first heading's write cannot satisfy the second run.
        OfficeFixture office;
        office.root.write(QStringLiteral("import/bam.csv"),
                          QByteArray::fromStdString(exportHeaded(c.heading)));
        // site.ini names only the import file: no bank URL and no bank key.
        office.writeSite(QStringLiteral("load_import_file=C:\\import\\bam.csv\n"));
        const LoadOutcome outcome = runUnattendedLoad(Edition::Velmora, office.drives, office.clock,
                                                      QStringLiteral("bam"), QStringLiteral("15/03/2024"));
        EXPECT_EQ(outcome.status, c.status) << outcome.why.join(QLatin1Char('\n')).toStdString();
        // A refusal must name the missing bam_banknote_key setting; a successful import is not
        // checked for it.
        EXPECT_TRUE(outcome.why.join(QLatin1Char('\n')).contains(QStringLiteral("bam_banknote_key")) ||
                    c.status == loadstatus::AllWritten);
    }
}

// An empty temporary folder stands for drives holding no program folder at all.
TEST(UnattendedLoad, AMissingProgramFolderSaysWhy) {
    TempRoot empty;
    ManualClock clock;
    const LoadOutcome outcome =
        runUnattendedLoad(Edition::Velmora, DriveMap(empty.path()), clock, QStringLiteral("bam"), QString());
    // Nothing can be written, and the reason must name the missing config.ini.
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.status, loadstatus::NothingWritten);
    EXPECT_TRUE(outcome.why.join(QLatin1Char('\n')).contains(QLatin1String("config.ini")));
}

} // namespace
} // namespace tavorin::test

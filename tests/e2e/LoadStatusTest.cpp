// `velmora load` as the morning's timer runs it: the real program on a demo office, against a bank
// played on 127.0.0.1. Its exit status says whether every currency was written (0), none (1), the request
// could not be honoured (2) or some were left out (3); what was written goes to standard output, what was
// not to standard error, each currency named with why.
#include "ProgramDrive.h"

#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tavorin::test {
namespace {

struct StatusCase {
    const char* name;
    QStringList arguments; // after `load`
    int bankStatus;
    std::string bankBody;
    std::string importFile; // named by load_import_file when not empty
    int status;
    const char* out; // a part of standard output
    const char* err; // a part of standard error
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(LoadStatus, TellsTheMonitoringWhatWasWritten) {
    const StatusCase& c = GetParam();
    DemoOffice office(velmora());
    TestHttpServer bank(R"(/.*)", "text/csv");
    bank.answer(c.bankStatus, c.bankBody);
    office.setConfigLine(6, QStringLiteral("N"));
    office.appendSite(QStringLiteral("bam_url=%1\nbam_banknote_key=0123456789abcdef0123456789ABCDEF\n"
                                     "market_url=%1\nhttp_timeout_s=5")
                          .arg(bank.url()));
    if (!c.importFile.empty()) {
        QFile file(office.file(QStringLiteral("import.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(c.importFile));
        office.appendSite(QStringLiteral("load_import_file=C:\\import.csv"));
    }
    const RunResult run =
        runCommand(velmora().path, QStringList{QStringLiteral("load")} + c.arguments +
                                       QStringList{QStringLiteral("--root"), office.root()});
    EXPECT_EQ(run.status, c.status) << run.out.toStdString() << "\n" << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.out))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
}

const std::string kHeadings = "\"Cours des billets de banque\"\n\"Devise\";\"Achat\";\"Vente\"\n";

const StatusCase kCases[] = {
    {"EveryCurrencyOfTheFile",
     {QStringLiteral("bam")},
     200,
     kHeadings + "\"1 EURO\";10,8123;10,9125\n\"1 DOLLAR U.S.A.\";9,9012;10,0514\n",
     "",
     0,
     "bam : 2 devise(s) écrite(s) : EUR, USD ; absente(s) du fichier : ",
     ""},
    {"ABadBuyingRate",
     {QStringLiteral("bam")},
     200,
     kHeadings + "\"1 EURO\";10,8123;10,9125\n\"1 DOLLAR U.S.A.\";abc;10,0514\n",
     "",
     3,
     "1 devise(s) écrite(s) : EUR ; non écrite(s) : USD",
     "non écrite : USD : champ 1 (achat) : « abc » n'est pas un nombre (ligne 3), rien d'écrit"},
    {"TheBankAway",
     {QStringLiteral("bam")},
     500,
     "",
     "",
     1,
     "",
     "Erreur durant le téléchargement ou fichier inexistant! \nLe serveur a répondu 500"},
    {"AFileToImportOfAnotherDay",
     {QStringLiteral("bam"), QStringLiteral("--date"), QStringLiteral("15/03/2024")},
     500,
     "",
     "\"Cours des billets du 14/03/2024\"\n\"Devise\";\"Achat\";\"Vente\"\n\"1 EURO\";10,9125;10,8123\n",
     1,
     "",
     "le fichier C:\\import.csv n'est pas importé : il donne les cours du 14/03/2024 (d'après son en-tête), "
     "pas ceux du 15/03/2024 demandé"},
    {"AFileToImportOfTheDayAsked",
     {QStringLiteral("bam"), QStringLiteral("--date"), QStringLiteral("15/03/2024")},
     500,
     "",
     "\"Cours des billets du 15/03/2024\"\n\"Devise\";\"Vente\";\"Achat\"\n\"1 EURO\";10,9125;10,8123\n",
     0,
     "bam : 1 devise(s) écrite(s) : EUR",
     ""},
    {"TheMarketOfAnotherDay",
     {QStringLiteral("market"), QStringLiteral("--date"), QStringLiteral("01/01/2020")},
     200,
     "",
     "",
     2,
     "",
     "le service de cours ne donne que les cours du moment"},
};

INSTANTIATE_TEST_SUITE_P(Statuses, LoadStatus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                             return std::string(info.param.name);
                         });

// The timer's unit leaves every status but 0 a failure of the unit, which is what a monitoring of failed
// units sees: it must name no other status a success.
TEST(LoadStatus, TheUnitTakesOnlyZeroForSuccess) {
    QFile unit(QStringLiteral(TAVORIN_SOURCE_DIR "/data/systemd/velmora-load@.service"));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(unit.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        EXPECT_FALSE(line.trimmed().startsWith(QStringLiteral("SuccessExitStatus"))) << line.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=oneshot")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ExecStart=/usr/bin/velmora load %i")));
}

} // namespace
} // namespace tavorin::test

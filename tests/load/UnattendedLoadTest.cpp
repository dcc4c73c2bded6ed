// The staff's loadings run with no one at the screen: rates written only when the loading succeeded,
// the questions answered as site.ini says, and the reasons of a failure handed back.
#include "load/UnattendedLoad.h"

#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

const std::string kExport = "\"Cours des billets de banque\"\n"
                            "\"Devise\";\"Achat\";\"Vente\"\n"
                            "\"1 EURO\";10,8123;10,9125\n"
                            "\"1 DOLLAR U.S.A.\";9,9012;10,0514\n";

struct LoadCase {
    const char* name;
    Edition edition;
    const char* what;
    const char* day;
    int status;      // the bank's answer
    bool importFile; // site.ini names a file for the manual import
    bool written;
    const char* eurPrixA; // Prix_A of EUR afterwards ("0" untouched)
    const char* why;      // a part of the reasons, when not written
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class UnattendedLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(UnattendedLoad, WritesOnlyWhenTheLoadingSucceeded) {
    const LoadCase& c = GetParam();
    OfficeFixture office(c.edition);
    TestHttpServer bank(R"(/export/blockcsv/.*)", "text/csv");
    bank.answer(c.status, kExport);
    office.writeStandardConfig(1, QStringLiteral("N"));
    QString site =
        QStringLiteral("bam_url=%1\nbam_banknote_key=0123456789abcdef0123456789ABCDEF\nhttp_timeout_s=5\n")
            .arg(bank.url());
    if (c.importFile) {
        office.root.write(QStringLiteral("import/bam.csv"), QByteArray::fromStdString(kExport));
        site += QStringLiteral("load_import_file=C:\\import\\bam.csv\n");
    }
    office.writeSite(site);

    const LoadOutcome outcome = runUnattendedLoad(c.edition, office.drives, office.clock,
                                                  QLatin1String(c.what), QLatin1String(c.day));

    EXPECT_EQ(outcome.written, c.written) << outcome.why.join(QLatin1Char('\n')).toStdString();
    if (!c.written) {
        EXPECT_TRUE(outcome.why.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.why)))
            << outcome.why.join(QLatin1Char('\n')).toStdString();
    }
    auto param = office.openParam();
    auto rs = param->openRecordset(QStringLiteral("select Prix_A from cours where devise='EUR'"));
    EXPECT_EQ(rs->value(0).toMoney().value_or(Money::fromUnits(-1)),
              *Money::parse(QString::fromLatin1(c.eurPrixA), QLatin1Char('.')));
    rs->close();
}

const LoadCase kCases[] = {
    {"BankAnswers", Edition::Velmora, "bam", "15/03/2024", 200, false, true, "10.8123", ""},
    {"BankFailsAndNoFileToImport", Edition::Velmora, "bam", "15/03/2024", 500, false, false, "0",
     "Erreur durant le téléchargement ou fichier inexistant!"},
    // The manual import reads the columns by their own rule (the selling column first).
    {"BankFailsAndTheSiteNamesAFile", Edition::Velmora, "bam", "15/03/2024", 500, true, true, "10.9125", ""},
    {"NoSuchDay", Edition::Velmora, "bam", "31/02/2024", 200, false, false, "0", "n'est pas une date"},
    {"CompactBuildWithoutFallback", Edition::Quenlo, "bam", "", 404, true, false, "0",
     "Erreur durant le téléchargement"},
    {"CompactBuildHasNoMarket", Edition::Quenlo, "market", "", 200, false, false, "0",
     "pas de cours du marché"},
    {"UnknownLoading", Edition::Velmora, "bank", "", 200, false, false, "0", "chargement inconnu"},
};

INSTANTIATE_TEST_SUITE_P(Load, UnattendedLoad, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(UnattendedLoad, AMissingProgramFolderSaysWhy) {
    TempRoot empty;
    ManualClock clock;
    const LoadOutcome outcome =
        runUnattendedLoad(Edition::Velmora, DriveMap(empty.path()), clock, QStringLiteral("bam"), QString());
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.why.join(QLatin1Char('\n')).contains(QLatin1String("config.ini")));
}

} // namespace
} // namespace tavorin::test

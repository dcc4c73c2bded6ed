// Parameter databases brought from the older program as Jet files: refused at start with the command
// that converts them, and that command's work on the program folder.
#include "startup/LegacyMigration.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/FileFormat.h"
#include "store/JetFixture.h"
#include "support/OfficeFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One start-up case: the layout picks which parameter file the start opens, and jetFile is where
// the Jet copy is put; a null refusedPath means the start must reach the board, and command is
// then unused.
struct StartCase {
    const char* what;
    Edition edition;
    int layout;
    const char* jetFile;     // below the root
    const char* refusedPath; // nullptr: starts
    const char* command;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.what;
}

class LegacyMigrationAtStart : public testing::TestWithParam<StartCase> {};

TEST_P(LegacyMigrationAtStart, RefusesTheJetFileItWouldOpen) {
    TAVORIN_REQUIRE_JET_FIXTURE();
    const StartCase& c = GetParam();
    OfficeFixture office(c.edition);
    // The case's jetFile decides whether the file this layout opens is the Jet copy; the
    // configuration written next always uses mode N.
    copyJetFixture(office.root, QString::fromUtf8(c.jetFile));
    office.writeStandardConfig(c.layout, QStringLiteral("N"));
    AppContext& ctx = office.newContext();
    // The last case puts the Jet file at the dinar path while layout 1 opens the dirham file, so
    // the start reaches the board with the parameter database open.
    if (!c.refusedPath) {
        EXPECT_EQ(startUp(ctx).kind, StartDecision::Kind::Board);
        EXPECT_TRUE(ctx.handles.param);
        return;
    }
    try {
        startUp(ctx);
        FAIL() << "started on a Jet parameter database";
    } catch (const StartupError& e) {
        EXPECT_EQ(e.number(), kLegacyParameterFile);
        const QString expectedCommand = QString::fromUtf8(c.command) + office.root.path();
        EXPECT_TRUE(e.description().contains(expectedCommand)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.refusedPath)))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("format Jet")));
    }
    // Reached only after a refusal, because the starting case returns earlier; a refused start
    // must leave no parameter database open.
    EXPECT_FALSE(ctx.handles.param);
    EXPECT_TRUE(isJetFile(office.root.file(QString::fromUtf8(c.jetFile)))) << "the refusal changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyMigrationAtStart,
    testing::Values(StartCase{"full build, dirham board", Edition::Velmora, 1, "tavorin/PARAM.mdb",
                              "C:\\tavorin\\PARAM.mdb", "velmora migrate --root "},
                    StartCase{"compact build names its own program", Edition::Quenlo, 2, "tavorin/PARAM.mdb",
                              "C:\\tavorin\\PARAM.mdb", "quenlo migrate --root "},
                    StartCase{"dinar board", Edition::Velmora, 5, "tavorin/paramtnd.mdb",
                              "C:\\tavorin\\paramtnd.mdb", "velmora migrate --root "},
                    StartCase{"a Jet dinar file does not stop a dirham board", Edition::Velmora, 1,
                              "tavorin/paramtnd.mdb", nullptr, nullptr}));

// An empty root gives the placeholder DIR, and a root containing a space is wrapped in double
// quotes.
TEST(LegacyMigrationCommand, NamesTheProgramAndItsRoot) {
    EXPECT_EQ(migrateCommand(Edition::Velmora, QStringLiteral("/srv/office")),
              QStringLiteral("velmora migrate --root /srv/office"));
    EXPECT_EQ(migrateCommand(Edition::Quenlo, QStringLiteral("/srv/my office")),
              QStringLiteral("quenlo migrate --root \"/srv/my office\""));
    EXPECT_EQ(migrateCommand(Edition::Velmora, QString()), QStringLiteral("velmora migrate --root DIR"));
}

// The dirham file is a Jet file lacking the cours and param tables, so its conversion fails and
// the description names those tables; the dinar file is the fixture's own non-Jet file, and
// results come dirham first, dinar second.
TEST(LegacyMigrationOfTheFolder, ReportsEachFileAndLosesNothing) {
    TAVORIN_REQUIRE_JET_FIXTURE();
    OfficeFixture office;
    const QString dirham = office.drives.resolve(paths::paramDirham);
    const QString dinar = office.drives.resolve(paths::paramDinar);
    // A Jet PARAM.mdb without the tables of a parameter database, and the program's own paramtnd.mdb.
    copyJetFixture(office.root, QStringLiteral("tavorin/PARAM.mdb"));
    // Bytes are captured before the run so that both files can be shown unchanged afterwards.
    const QByteArray jetBefore = bytesOf(dirham), dinarBefore = bytesOf(dinar);

    auto results = migrateLegacyParameterFiles(office.drives);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].systemPath, paths::paramDirham);
    EXPECT_EQ(results[0].conversion.result, JetConversion::Result::Failed);
    EXPECT_TRUE(describe(results[0]).contains(paths::paramDirham));
    EXPECT_TRUE(describe(results[0]).contains(QStringLiteral("cours, param")))
        << describe(results[0]).toStdString();
    EXPECT_EQ(results[1].systemPath, paths::paramDinar);
    EXPECT_EQ(results[1].conversion.result, JetConversion::Result::NotJet);
    EXPECT_EQ(bytesOf(dirham), jetBefore);
    EXPECT_EQ(bytesOf(dinar), dinarBefore);
    // The failed conversion leaves no .jet file beside the dirham file.
    EXPECT_FALSE(QFile::exists(dirham + QStringLiteral(".jet")));

    // With the dinar file removed, a second run reports it as Missing and still names its system
    // path.
    ASSERT_TRUE(QFile::remove(dinar));
    results = migrateLegacyParameterFiles(office.drives);
    EXPECT_EQ(results[1].conversion.result, JetConversion::Result::Missing);
    EXPECT_TRUE(describe(results[1]).contains(paths::paramDinar));
}

// The dirham file is replaced by one whose name differs only in case, which must still be found
// where file names are case-sensitive.
TEST(LegacyMigrationOfTheFolder, FindsTheFileWhateverTheCaseOfItsName) {
    TAVORIN_REQUIRE_JET_FIXTURE();
    OfficeFixture office;
    ASSERT_TRUE(QFile::remove(office.drives.resolve(paths::paramDirham)));
    copyJetFixture(office.root, QStringLiteral("tavorin/param.MDB"));
    const auto results = migrateLegacyParameterFiles(office.drives);
    // Found and read (it has neither cours nor param), not taken as missing.
    EXPECT_EQ(results[0].conversion.result, JetConversion::Result::Failed);
    // The failed conversion leaves the oddly cased file as a Jet file.
    EXPECT_TRUE(isJetFile(office.root.file(QStringLiteral("tavorin/param.MDB"))));
}

} // namespace
} // namespace tavorin::test

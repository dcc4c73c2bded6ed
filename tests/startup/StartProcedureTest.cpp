// Reading the positional configuration file and choosing what to show.
#include "startup/StartProcedure.h"

#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tavorin::test {
namespace {

StartDecision start(OfficeFixture& office) { return startUp(office.newContext()); }

// With only three lines, layout 1 and mode L are the defaults, and the large flag folder and
// refresh period stay empty and zero.
TEST(StartProcedure, ThreeLinesKeepTheDefaults) {
    OfficeFixture office;
    office.writeConfig({QStringLiteral("BUREAU"), QStringLiteral("C:\\r.txt"), QStringLiteral("C:\\f\\")});
    const StartDecision d = start(office);
    EXPECT_EQ(d.kind, StartDecision::Kind::Board);
    EXPECT_EQ(d.layout, 1);
    const StartupSettings& s = office.ctx().settings;
    EXPECT_EQ(s.officeName, "BUREAU");
    EXPECT_EQ(s.flagFolder, "C:\\f\\");
    EXPECT_EQ(s.largeFlagFolder, "");
    EXPECT_EQ(s.databaseMode, "L");
    EXPECT_EQ(s.refreshPeriod, 0);
}

TEST(StartProcedure, LinesConvertAsTheyAreRead) {
    OfficeFixture office;
    office.writeConfig({QStringLiteral("Office"), QString(), QString(), QStringLiteral("layout:3"), QString(),
                        QString(), QStringLiteral("KEY"), QStringLiteral(" 12 "), QStringLiteral("marché"),
                        QStringLiteral("PANIER"), QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("SL"), QStringLiteral("a fifteenth line is ignored")});
    EXPECT_EQ(start(office).layout, 3);
    const StartupSettings& s = office.ctx().settings;
    EXPECT_EQ(s.databaseMode, "L") << "an empty line 6 keeps L";
    EXPECT_EQ(s.marketKey, "KEY");
    EXPECT_EQ(s.refreshPeriod, 12);
    EXPECT_EQ(s.marketPriceChoice, "m");
    EXPECT_EQ(s.basketMode, "PANIER");
    EXPECT_EQ(s.pricePercent, "1,5");
    EXPECT_EQ(s.logoSwitch, "SL");
}

// The mode is stored as written, neither trimmed nor changed in case.
TEST(StartProcedure, ModeIsComparedExactly) {
    for (const QString& mode : {QStringLiteral("l"), QStringLiteral("L "), QStringLiteral("N")}) {
        OfficeFixture office;
        office.writeConfig({QString(), QString(), QString(), QString(), QString(), mode});
        start(office);
        EXPECT_EQ(office.ctx().settings.databaseMode, mode);
    }
}

// In the full build, 5 and 6 open paramtnd.mdb, 9 gives the kiosk and 0 the end; the compact build
// ends on 4, 8 and 9 but opens the board with the dinar file on 6. The file is checked by the
// ending of its path.
TEST(StartProcedure, LayoutNumberChoosesTheBoardAndTheParameterFile) {
    struct Case {
        Edition edition;
        QChar digit;
        StartDecision::Kind kind;
        QString file;
    };
    const QString dirham = QStringLiteral("PARAM.mdb"), dinar = QStringLiteral("paramtnd.mdb");
    using K = StartDecision::Kind;
    const Case cases[] = {
        {Edition::Velmora, QLatin1Char('7'), K::Board, dirham}, {Edition::Velmora, QLatin1Char('0'), K::End, dirham},
        {Edition::Velmora, QLatin1Char('5'), K::Board, dinar},  {Edition::Velmora, QLatin1Char('6'), K::Board, dinar},
        {Edition::Velmora, QLatin1Char('9'), K::Kiosk, dirham}, {Edition::Velmora, QLatin1Char('8'), K::Board, dirham},
        {Edition::Quenlo, QLatin1Char('4'), K::End, dirham},    {Edition::Quenlo, QLatin1Char('8'), K::End, dirham},
        {Edition::Quenlo, QLatin1Char('9'), K::End, dirham},    {Edition::Quenlo, QLatin1Char('6'), K::Board, dinar},
    };
    for (const Case& c : cases) {
        OfficeFixture office(c.edition);
        office.writeConfig({QString(), QString(), QString(), QStringLiteral("layout ") + c.digit});
        const StartDecision d = start(office);
        // The trace names the digit and the build, so a failure shows which case broke.
        SCOPED_TRACE(std::string(1, char(c.digit.unicode())) + (c.edition == Edition::Quenlo ? " Quenlo" : ""));
        EXPECT_EQ(d.kind, c.kind);
        ASSERT_TRUE(office.ctx().handles.param) << "the parameter database opens for every layout";
        EXPECT_TRUE(office.ctx().handles.param->path().endsWith(c.file));
    }
}

TEST(StartProcedure, CompactBuildReadsSixLines) {
    OfficeFixture office(Edition::Quenlo);
    office.writeConfig({QStringLiteral("B"), QString(), QString(), QStringLiteral("Modele 1"), QString(),
                        QStringLiteral("N"), QStringLiteral("KEY"), QStringLiteral("not a number")});
    EXPECT_EQ(start(office).kind, StartDecision::Kind::Board) << "line 8 is not read, so it cannot fail";
    EXPECT_EQ(office.ctx().settings.marketKey, "");
}

TEST(StartProcedure, FatalErrorsCarryNumberAndDescription) {
    struct Case {
        const char* name;
        QStringList lines;
        int number;
    };
    const QString none;
    const Case cases[] = {
        {"short line 4", {none, none, none, QStringLiteral("Model1")}, 13},
        {"letter in 8th place", {none, none, none, QStringLiteral("Modele X")}, 13},
        {"line 8 no number", {none, none, none, none, none, none, none, QStringLiteral("dix")}, 13},
        {"line 8 too large", {none, none, none, none, none, none, none, QStringLiteral("40000")}, 6},
        {"line 8 too small", {none, none, none, none, none, none, none, QStringLiteral("-32769")}, 6},
        {"line 8 past any integer", {none, none, none, none, none, none, none, QStringLiteral("99999999999999999999")}, 6},
        {"line 8 long and negative", {none, none, none, none, none, none, none, QStringLiteral(" -123456789012345678901234567890,5 ")}, 6},
        {"line 8 long with a letter", {none, none, none, none, none, none, none, QStringLiteral("99999999999999999999x")}, 13},
        {"line 8 a sign alone", {none, none, none, none, none, none, none, QStringLiteral("-")}, 13},
        {"line 8 blank", {none, none, none, none, none, none, none, QStringLiteral("  ")}, 13},
    };
    for (const Case& c : cases) {
        OfficeFixture office;
        office.writeConfig(c.lines);
        try {
            start(office);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const StartupError& e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_FALSE(office.ctx().handles.param) << c.name << ": nothing opened after a bad line";
    }
}

// A missing config.ini stops the start with 53, and a missing PARAM.mdb with 3024.
TEST(StartProcedure, MissingFilesStopTheStart) {
    OfficeFixture office;
    QFile::remove(office.root.file(QStringLiteral("tavorin/config.ini")));
    try {
        start(office);
        ADD_FAILURE();
    } catch (const StartupError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    // The configuration is written again before the parameter file is removed, so that only the
    // missing parameter file is met.
    office.writeStandardConfig(1, QStringLiteral("N"));
    QFile::remove(office.root.file(QStringLiteral("tavorin/PARAM.mdb")));
    try {
        start(office);
        ADD_FAILURE();
    } catch (const StartupError& e) {
        EXPECT_EQ(e.number(), 3024);
        // The office knows its files by their system paths, not by a folder of this machine.
        EXPECT_TRUE(e.description().contains(QStringLiteral("C:\\tavorin\\PARAM.mdb"))) << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(office.root.path())) << e.description().toStdString();
    }
}

// The file is renamed to param.MDB and must still be found where file names are case-sensitive.
TEST(StartProcedure, ParameterFileNameIsMatchedWithoutRegardToCase) {
    OfficeFixture office;
    QFile::rename(office.root.file(QStringLiteral("tavorin/PARAM.mdb")), office.root.file(QStringLiteral("tavorin/param.MDB")));
    EXPECT_EQ(start(office).kind, StartDecision::Kind::Board);
}

} // namespace
} // namespace tavorin::test

#include "platform/DriveMap.h"
#include "startup/CommandLine.h"
#include "startup/SiteSettings.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

TEST(SiteSettings, KeysValuesCommentsAndShares) {
    const SiteSettings site = SiteSettings::parse(QStringLiteral("# office\r\n"
                                                                 " Server = SRV01 \r\n"
                                                                 "decimal_separator=.\n"
                                                                 "share.srv01.changes=/mnt/changes\n"
                                                                 "drive.d=/mnt/d\n"
                                                                 "no equals sign\n"
                                                                 "server=SRV02\n"));
    EXPECT_EQ(site.server(), "SRV02") << "later lines win";
    EXPECT_EQ(site.decimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(site.timeFormat(), "HH:mm:ss");
    DriveMap drives(QStringLiteral("/root-of-c"));
    site.applyTo(drives);
    EXPECT_EQ(drives.resolve(QStringLiteral("\\\\SRV01\\changes\\changes.mdb")), "/mnt/changes/changes.mdb");
    EXPECT_EQ(drives.resolve(QStringLiteral("D:\\x.txt")), "/mnt/d/x.txt");
    EXPECT_EQ(SiteSettings::parse(QString()).decimalSeparator(), QLatin1Char(','));
}

TEST(CommandLine, OptionsAndRoots) {
    const CommandLine demo = parseCommandLine({QStringLiteral("demo"), QStringLiteral("--root"), QStringLiteral("/r")},
                                              QStringLiteral("/env"), QStringLiteral("/home"));
    EXPECT_EQ(demo.command, CommandLine::Command::Demo);
    EXPECT_EQ(demo.root, "/r");
    EXPECT_FALSE(demo.headless());

    const CommandLine run = parseCommandLine(
        {QStringLiteral("--after"), QStringLiteral("3000"), QStringLiteral("--dump"), QStringLiteral("d.json")},
        QStringLiteral("/env"), QStringLiteral("/home"));
    EXPECT_EQ(run.command, CommandLine::Command::Run);
    EXPECT_EQ(run.afterMs, 3000);
    EXPECT_EQ(run.dumpFile, "d.json");
    EXPECT_EQ(run.root, "/env");
    EXPECT_TRUE(run.headless());

    EXPECT_EQ(parseCommandLine({}, {}, QStringLiteral("/home")).root, "/home");
    for (const QStringList& bad : {QStringList{QStringLiteral("--after"), QStringLiteral("-1")},
                                   QStringList{QStringLiteral("--root")}, QStringList{QStringLiteral("--bogus")},
                                   QStringList{QStringLiteral("--root"), QStringLiteral("x"), QStringLiteral("init")}})
        EXPECT_FALSE(parseCommandLine(bad, {}, {}).error.isEmpty()) << bad.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace tavorin::test

/*
 * Checks the parsing of site.ini and of the command line. SiteSettings::parse reads key=value
 * lines with keys matched regardless of case and blanks trimmed, later lines replacing earlier
 * ones. Its share. and drive. keys, applied to a DriveMap, map UNC shares and drive letters to
 * local folders. parseCommandLine takes the arguments, a root from the environment and a home
 * folder, and returns a CommandLine whose error field holds a French message when the line is
 * refused. usageText gives the help text for each build.
 */
#include "platform/DriveMap.h"
#include "startup/CommandLine.h"
#include "startup/SiteSettings.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// Comment lines, CRLF endings and a line without '=' are all taken without error; an unset time
// format falls back to HH:mm:ss and an empty file to a comma separator.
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
    // The DriveMap root is the folder that C: resolves to; applyTo adds the share and drive
    // mappings read from the file.
    DriveMap drives(QStringLiteral("/root-of-c"));
    site.applyTo(drives);
    // The share name is lowercase in the file and uppercase in the path, so server names match
    // regardless of case.
    EXPECT_EQ(drives.resolve(QStringLiteral("\\\\SRV01\\changes\\changes.mdb")), "/mnt/changes/changes.mdb");
    EXPECT_EQ(drives.resolve(QStringLiteral("D:\\x.txt")), "/mnt/d/x.txt");
    EXPECT_EQ(SiteSettings::parse(QString()).decimalSeparator(), QLatin1Char(','));
}

TEST(CommandLine, OptionsAndRoots) {
    // The second and third arguments are the environment root and the home folder; an explicit
    // --root takes precedence over both.
    const CommandLine demo = parseCommandLine({QStringLiteral("demo"), QStringLiteral("--root"), QStringLiteral("/r")},
                                              QStringLiteral("/env"), QStringLiteral("/home"));
    EXPECT_EQ(demo.command, CommandLine::Command::Demo);
    EXPECT_EQ(demo.root, "/r");
    // A demo given only a root is not headless; the run below with --after and --dump is.
    EXPECT_FALSE(demo.headless());

    const CommandLine run = parseCommandLine(
        {QStringLiteral("--after"), QStringLiteral("3000"), QStringLiteral("--dump"), QStringLiteral("d.json")},
        QStringLiteral("/env"), QStringLiteral("/home"));
    EXPECT_EQ(run.command, CommandLine::Command::Run);
    EXPECT_EQ(run.afterMs, 3000);
    EXPECT_EQ(run.dumpFile, "d.json");
    // No --root is given, so the environment root is used.
    EXPECT_EQ(run.root, "/env");
    EXPECT_TRUE(run.headless());

    // With neither --root nor an environment root, the home folder becomes the root.
    EXPECT_EQ(parseCommandLine({}, {}, QStringLiteral("/home")).root, "/home");
    // Each of these four lines must be refused with a non-empty error.
    for (const QStringList& bad : {QStringList{QStringLiteral("--after"), QStringLiteral("-1")},
                                   QStringList{QStringLiteral("--root")}, QStringList{QStringLiteral("--bogus")},
                                   QStringList{QStringLiteral("--root"), QStringLiteral("x"), QStringLiteral("init")}})
        EXPECT_FALSE(parseCommandLine(bad, {}, {}).error.isEmpty()) << bad.join(QLatin1Char(' ')).toStdString();
}

// Splits on spaces and drops empty pieces, so a test built with it cannot pass an argument
// containing a space.
QStringList words(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(CommandLine, CommandsOperandsAndTheirOptions) {
    // Options may follow the command and its operand.
    const CommandLine load = parseCommandLine(words("load bct --date 12/12/2026 --root /r"), {}, {});
    EXPECT_EQ(load.error, "");
    EXPECT_EQ(load.command, CommandLine::Command::Load);
    EXPECT_EQ(load.operands, QStringList{QStringLiteral("bct")});
    EXPECT_EQ(load.date, "12/12/2026");

    // Built by hand because one screenshot file contains a space. The keys value keeps its commas
    // and quotes as given, while --answers is split on commas. --screenshot-at may repeat, and
    // only its first colon separates the time from the file, so C:/a b.png stays whole.
    const CommandLine scripted = parseCommandLine(
        {QStringLiteral("--keys"), QStringLiteral("3000:F6,3600:\"10,85\""), QStringLiteral("--answers"),
         QStringLiteral("Yes,No"), QStringLiteral("--screenshot-at"), QStringLiteral("4000:C:/a b.png"),
         QStringLiteral("--screenshot-at"), QStringLiteral("5000:b.png")},
        {}, QStringLiteral("/home"));
    EXPECT_EQ(scripted.error, "");
    EXPECT_TRUE(scripted.headless()) << "keys alone run in virtual time";
    EXPECT_EQ(scripted.keys, "3000:F6,3600:\"10,85\"");
    EXPECT_EQ(scripted.answers, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    ASSERT_EQ(scripted.screenshotsAt.size(), 2u);
    EXPECT_EQ(scripted.screenshotsAt[0].atMs, 4000);
    EXPECT_EQ(scripted.screenshotsAt[0].file, "C:/a b.png");

    const CommandLine demo = parseCommandLine(words("demo --layout 7"), {}, {});
    EXPECT_EQ(demo.layout, 7);
    // -h and -v are the short forms of --help and --version.
    EXPECT_EQ(parseCommandLine(words("--version"), {}, {}).command, CommandLine::Command::Version);
    const CommandLine help = parseCommandLine(words("--help --root /r"), {}, {});
    EXPECT_EQ(help.command, CommandLine::Command::Help);
    EXPECT_EQ(help.root, "/r") << "help names the program folder in use";
    EXPECT_EQ(parseCommandLine(words("-h"), {}, {}).command, CommandLine::Command::Help);
    EXPECT_EQ(parseCommandLine(words("-v"), {}, {}).command, CommandLine::Command::Version);

    struct Bad {
        const char* line;
        const char* error;
    };
    // Each line is paired with a fragment its error must contain; the messages are French,
    // including those for options the parser itself rejects.
    const Bad bad[] = {
        {"load", "load attend"},
        {"load bam bct", "load attend"},
        {"load euro", "load attend"},
        {"central publish", "central attend --url"},
        {"central nothing --url postgresql://h/db", "central attend"},
        {"print", "print attend --date"},
        {"print --date 31/02/2026", "date attendue"},
        {"history --from 2026-01-01", "date attendue"},
        {"init --after 10", "--after ne s'applique pas"},
        {"--layout 3", "--layout ne s'applique pas"},
        {"demo --layout 12", "--layout attend"},
        {"demo extra", "argument inattendu"},
        {"--screenshot-at nofile", "--screenshot-at attend"},
        {"--root /r bogus", "commande inconnue"},
        // Times beyond what the clock can reach, dates past the year 9999.
        {"--after 9223372036854775807", "la fin de l'an 9999"},
        {"--after 300000000000000", "la fin de l'an 9999"},
        {"--after -1", "--after attend"},
        {"--after 1e3", "--after attend"},
        {"--screenshot-at 9223372036854775807:a.png", "la fin de l'an 9999"},
        {"history --to 01/01/10000", "date attendue"},
        {"print --date 31/12/10000", "date attendue"},
        // The parser's own refusals, said in French as the rest.
        {"--bogus", "option inconnue : --bogus"},
        {"-platform offscreen", "option inconnue : --platform"},
        {"--help-all", "option inconnue : --help-all"},
        {"--root", "valeur attendue après --root"},
        {"central boards --url u --json=yes", "valeur inattendue après --json"},
    };
    // The line is parsed a second time only to show its error in the failure message.
    for (const Bad& b : bad)
        EXPECT_TRUE(parseCommandLine(words(b.line), {}, {}).error.contains(QString::fromUtf8(b.error)))
            << b.line << " -> " << parseCommandLine(words(b.line), {}, {}).error.toStdString();
    // The last moment the clock reaches is taken, the next one is not; the last day too.
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 0));
    // reach is the number of milliseconds from now to the last millisecond of 9999; virtualMoment
    // accepts exactly that offset and refuses one more, the boundary behind the "la fin de l'an
    // 9999" errors above.
    const qint64 reach = now.msecsTo(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    EXPECT_EQ(virtualMoment(QString::number(reach), now), reach);
    EXPECT_EQ(virtualMoment(QString::number(reach + 1), now), std::nullopt);
    EXPECT_TRUE(parseCommandLine(words("history --to 31/12/9999"), {}, {}).error.isEmpty());
    // 31536000000 ms is 365 days, well within reach.
    EXPECT_TRUE(parseCommandLine(words("--after 31536000000"), {}, {}).error.isEmpty()) << "a year";
}

// The help speaks one language with the rest of the program: none of the parser's English, every
// option and command described, the full build's market loading in the full build only.
TEST(CommandLineHelp, IsFrenchAndCompleteInBothBuilds) {
    // Both builds are checked; only the full build lists bam, bam-ref, bct and market as load
    // operands.
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        const QString help = usageText(edition, QStringLiteral("/srv/office"));
        SCOPED_TRACE(help.toStdString());
        // None of these English words may appear in the help.
        for (const char* english : {"Usage", "Displays", "Options:", "Arguments:", "Commands:", "Program folder",
                                    "the folder", "run the board", "write ", "the day of", "<executable_name>"})
            EXPECT_FALSE(help.contains(QLatin1String(english))) << english;
        for (const char* french : {"Utilisation : ", "Options :", "Commandes :", "affiche cette aide",
                                   "affiche la version", "Dossier du programme (C:) : /srv/office"})
            EXPECT_TRUE(help.contains(QString::fromUtf8(french))) << french;
        for (const char* option : {"-h, --help", "-v, --version", "--root <DOSSIER>", "--after <MS>", "--keys <LISTE>",
                                   "--screenshot-at <MS:FICHIER>", "--layout <N>", "--url <URL>", "--json"})
            EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
        EXPECT_EQ(help.contains(QLatin1String("bam|bam-ref|bct|market")), edition == Edition::Velmora);
        // Every line fits a terminal of a hundred columns but the commands' one-line summaries.
        for (const QString& line : help.split(QLatin1Char('\n'))) {
            // A command's summary line starts with exactly two spaces and no dash; every other
            // line, including option lines starting with "  -" and lines with three or more
            // leading spaces, is held to 100 columns.
            const bool command = line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("  -")) &&
                                 !line.startsWith(QLatin1String("   "));
            if (!command) {
                EXPECT_LE(line.size(), 100) << line.toStdString();
            }
        }
    }
}

} // namespace
} // namespace tavorin::test

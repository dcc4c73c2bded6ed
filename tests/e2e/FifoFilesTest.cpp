// An office file that is a pipe (or a link to one) never holds the programs: the start, the history,
// the loadings and the rate window each end, saying what they could not read. Before, each of these runs
// waited for ever on the pipe; here a hang ends as a run that "did not end" (ProgramDrive's time-out).

#include "ProgramDrive.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tavorin::test {
namespace {

const QString kNotRegular = QStringLiteral("n'est pas un fichier ordinaire");

// Puts a pipe in the place of the office file `relative` (found without regard to case, as the
// programs find it); with `throughLink`, a link to a pipe beside it.
void replaceByPipe(const DemoOffice& office, const QString& relative, bool throughLink = false) {
    const QFileInfo wanted(office.file(relative));
    QDir folder = wanted.dir();
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0) {
            ASSERT_TRUE(folder.remove(name));
        }
    }
    const QString pipe =
        throughLink ? office.file(wanted.fileName() + QStringLiteral(".fifo")) : wanted.filePath();
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0) << pipe.toStdString();
    if (throughLink) {
        ASSERT_TRUE(QFile::link(pipe, wanted.filePath()));
    }
}

QString said(const RunResult& run) {
    return run.out + run.err;
}

struct PipeCase {
    const char* name;
    const Program* program;
    int layout;
    const char* file;       // below the root
    const char* systemPath; // as the message names it
    bool throughLink;
    QStringList command; // none: the board
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class ParameterDatabaseAsPipe : public testing::TestWithParam<PipeCase> {};

// As with an unreadable database: the start's error, status 1, the file named by its system path.
TEST_P(ParameterDatabaseAsPipe, EndsWithStatus1NamingTheFile) {
    const PipeCase& c = GetParam();
    const DemoOffice office(*c.program, c.layout);
    replaceByPipe(office, QString::fromUtf8(c.file), c.throughLink);
    QStringList arguments = c.command;
    arguments << QStringLiteral("--root") << office.root();
    if (c.command.isEmpty()) arguments << QStringLiteral("--after") << QStringLiteral("1000"); // the board
    const RunResult run = runCommand(c.program->path, arguments);
    EXPECT_EQ(run.status, 1) << said(run).toStdString();
    EXPECT_TRUE(said(run).contains(QString::fromUtf8(c.systemPath))) << said(run).toStdString();
    EXPECT_TRUE(said(run).contains(kNotRegular)) << said(run).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParameterDatabaseAsPipe,
    testing::Values(
        PipeCase{"velmora board", &velmora(), 1, "tavorin/PARAM.mdb", "C:\\tavorin\\PARAM.mdb", false, {}},
        PipeCase{"quenlo board, through a link",
                 &quenlo(),
                 1,
                 "tavorin/PARAM.mdb",
                 "C:\\tavorin\\PARAM.mdb",
                 true,
                 {}},
        PipeCase{"velmora dinar board",
                 &velmora(),
                 5,
                 "tavorin/paramtnd.mdb",
                 "C:\\tavorin\\paramtnd.mdb",
                 false,
                 {}},
        PipeCase{"velmora history",
                 &velmora(),
                 1,
                 "tavorin/PARAM.mdb",
                 "C:\\tavorin\\PARAM.mdb",
                 false,
                 {QStringLiteral("history")}},
        PipeCase{"velmora load bam",
                 &velmora(),
                 1,
                 "tavorin/PARAM.mdb",
                 "C:\\tavorin\\PARAM.mdb",
                 false,
                 {QStringLiteral("load"), QStringLiteral("bam")}}));

// The journal is written and read back by every command; as a pipe it is skipped, and each run ends.
TEST(JournalAsPipe, TheLoadingsAndTheBoardStillEnd) {
    const DemoOffice office(velmora());
    // A bank that refuses at once: the loading fails and journals why.
    office.appendSite(QStringLiteral("bam_url=http://127.0.0.1:1\n"
                                     "bam_banknote_key=0123456789abcdef0123456789abcdef\nhttp_timeout_s=2"));
    replaceByPipe(office, QStringLiteral("tavorin/journal.log"));
    const auto load = [&](const QStringList& what) {
        return runCommand(velmora().path, QStringList{QStringLiteral("load")} + what +
                                              QStringList{QStringLiteral("--root"), office.root()});
    };

    const RunResult bam =
        load({QStringLiteral("bam"), QStringLiteral("--date"), QStringLiteral("15/03/2024")});
    EXPECT_EQ(bam.status, 1) << said(bam).toStdString();
    EXPECT_TRUE(bam.err.contains(QStringLiteral("Erreur durant le t"))) << said(bam).toStdString();

    const RunResult market = load({QStringLiteral("market")});
    EXPECT_EQ(market.status, 1) << said(market).toStdString();
    EXPECT_FALSE(market.err.isEmpty()) << "says why, without the journal's rows";

    const RunResult board = office.drive({}, 1000);
    EXPECT_EQ(board.status, 0) << said(board).toStdString();
    EXPECT_EQ(QFileInfo(office.file(QStringLiteral("tavorin/journal.log"))).isFile(), false)
        << "the pipe left alone";
}

// A font configuration named by FONTCONFIG_FILE that is a pipe would keep fontconfig waiting for a
// writer for ever, and the board would never show: it is set aside and said, and the system's own
// configuration read. What the board shows is what it shows with the system's configuration.
TEST(FontConfigurationAsPipe, IsSetAsideAndTheBoardShows) {
    const DemoOffice office(velmora());
    const RunResult plain = office.drive({}, 1500);
    ASSERT_EQ(plain.status, 0) << said(plain).toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const RunResult run = [&] {
        ScopedEnvironment environment; // the program's, inherited
        environment.set("FONTCONFIG_FILE", pipe);
        return office.drive({}, 1500);
    }();

    ASSERT_EQ(run.status, 0) << said(run).toStdString();
    // Each caption but the clock's and the date's, which move from one run to the next.
    const auto steady = [](QStringList captions) {
        captions.removeIf([](const QString& caption) {
            return caption.contains(QRegularExpression(QStringLiteral("\\d[:/]\\d\\d")));
        });
        return captions;
    };
    EXPECT_EQ(steady(run.boardCaptions()), steady(plain.boardCaptions()));
    EXPECT_GT(steady(run.boardCaptions()).size(), 20);
    EXPECT_TRUE(run.err.contains(QStringLiteral("est un tube nommé"))) << said(run).toStdString();
    EXPECT_TRUE(office.journal().contains(
        QStringLiteral("FONTCONFIG_FILE (%1) est un tube nommé").arg(QFile::decodeName(pipe))))
        << office.journal().toStdString();
}

// A picture that is a pipe counts as a missing picture, on the board and in the rate window.
TEST(PictureAsPipe, IsAMissingPictureOnTheBoardAndInTheRateWindow) {
    const DemoOffice office(velmora());
    office.setConfigLine(6, QStringLiteral("N"));
    office.setConfigLine(14, QStringLiteral("AL"));
    replaceByPipe(office, QStringLiteral("tavorin/logo.bmp"));
    replaceByPipe(office, QStringLiteral("tavorin/drapeaux/EUR.jpg"));
    replaceByPipe(office, QStringLiteral("tavorin/drapeaux/grands/EUR.jpg"), true);

    // The spotlight presents EUR with its large flag after six seconds; then the staff open the window.
    const RunResult run = office.drive(QStringLiteral("6500:F6,6600:click:EUR"), 6900);
    ASSERT_EQ(run.status, 0) << said(run).toStdString();
    EXPECT_EQ(run.windowNames(), QStringList{QStringLiteral("coursgm")});
    const QString journal = office.journal();
    for (const char* path : {"C:\\tavorin\\logo.bmp", "C:\\tavorin\\drapeaux\\EUR.jpg",
                             "C:\\tavorin\\drapeaux\\grands\\EUR.jpg"})
        EXPECT_TRUE(journal.contains(QStringLiteral("image introuvable : ") + QString::fromUtf8(path)))
            << path << " on the board: " << journal.toStdString();
    EXPECT_TRUE(journal.contains(QStringLiteral("image illisible : C:\\tavorin\\drapeaux\\EUR.jpg")))
        << "the rate window's check: " << journal.toStdString();
}

} // namespace
} // namespace tavorin::test

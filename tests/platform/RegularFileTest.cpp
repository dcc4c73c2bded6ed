// The one opener of the office's files: a pipe, a device or a folder in a file's place is refused at
// once, whatever opens it. A call that waited would hang here until the test's time-out.
#include "platform/RegularFile.h"
#include "platform/Journal.h"
#include "platform/ManualClock.h"
#include "platform/TextFile.h"

#include "support/TempRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {
namespace {

using Refusal = RegularFile::Refusal;
using Access = RegularFile::Access;

// The exact reason text the opener gives for anything not a regular file; the callers' error
// messages must contain it.
const QString kNotRegular = QStringLiteral("n'est pas un fichier ordinaire");

// Every kind of thing that may stand where an office file is expected, made once per test.
class Places {
public:
    // Builds, in a fresh temporary root, a regular file, a named pipe, links to the pipe, to the
    // regular file and to two devices, and an empty folder; a failed step is recorded as a test
    // failure without stopping the rest.
    Places() {
        root.write("regular.txt", "EUR:10:11\n");
        mkfifo("pipe");
        link(root.file("pipe"), "link-to-pipe");
        link(root.file("regular.txt"), "link-to-regular");
        link(QStringLiteral("/dev/zero"), "zero");
        link(QStringLiteral("/dev/null"), "null");
        QDir(root.path()).mkdir(QStringLiteral("folder"));
    }
    // Maps a case's name to its full path in the root; an unmade name gives a path to nothing, as
    // the absent.txt cases need.
    QString operator()(const char* name) const { return root.file(QString::fromUtf8(name)); }

    const test::TempRoot root;

private:
    // No process writes into this pipe, so a blocking open of it for reading would wait forever.
    void mkfifo(const char* name) const {
        if (::mkfifo(QFile::encodeName(root.file(QString::fromUtf8(name))).constData(), 0600) != 0)
            ADD_FAILURE() << "mkfifo " << name;
    }
    // On Unix QFile::link makes a symbolic link, so these places test that the opener judges what
    // a link points to.
    void link(const QString& target, const char* name) const {
        if (!QFile::link(target, root.file(QString::fromUtf8(name)))) ADD_FAILURE() << "link " << name;
    }
};

struct PlaceCase {
    const char* name;
    Access access;
    Refusal refusal;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name << (c.access == Access::Read ? " read" : " append");
}

class OpenRegularFile : public testing::TestWithParam<PlaceCase> {};

// Opens each place once, and refusal, isOpen and reason must agree: a reason exists exactly when
// opening was refused. For reads, checkRegularFile must give the same refusal and the same reason
// text.
TEST_P(OpenRegularFile, TakesOnlyRegularFilesAndNeverWaits) {
    const PlaceCase& c = GetParam();
    const Places places;
    const RegularFile file = RegularFile::open(places(c.name), c.access);
    EXPECT_EQ(file.refusal(), c.refusal);
    EXPECT_EQ(file.isOpen(), c.refusal == Refusal::None);
    EXPECT_EQ(file.reason().isEmpty(), c.refusal == Refusal::None) << file.reason().toStdString();
    if (c.refusal == Refusal::NotRegular) {
        EXPECT_EQ(file.reason(), kNotRegular);
    }
    if (c.access == Access::Read) {
        // The check for libraries that open by name says the same.
        const FileCheck check = checkRegularFile(places(c.name));
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.reason, file.reason());
    }
}

// A missing file is Missing when read but created when appended to; links count by their target,
// so a link to a regular file opens and a link to a pipe does not.
INSTANTIATE_TEST_SUITE_P(Table, OpenRegularFile,
                         testing::Values(PlaceCase{"regular.txt", Access::Read, Refusal::None},
                                         PlaceCase{"link-to-regular", Access::Read, Refusal::None},
                                         PlaceCase{"absent.txt", Access::Read, Refusal::Missing},
                                         PlaceCase{"pipe", Access::Read, Refusal::NotRegular},
                                         PlaceCase{"link-to-pipe", Access::Read, Refusal::NotRegular},
                                         PlaceCase{"folder", Access::Read, Refusal::NotRegular},
                                         PlaceCase{"zero", Access::Read, Refusal::NotRegular},
                                         PlaceCase{"null", Access::Read, Refusal::NotRegular},
                                         PlaceCase{"regular.txt", Access::AppendOrCreate, Refusal::None},
                                         PlaceCase{"absent.txt", Access::AppendOrCreate, Refusal::None},
                                         PlaceCase{"pipe", Access::AppendOrCreate, Refusal::NotRegular},
                                         PlaceCase{"link-to-pipe", Access::AppendOrCreate,
                                                   Refusal::NotRegular},
                                         PlaceCase{"folder", Access::AppendOrCreate, Refusal::NotRegular},
                                         PlaceCase{"zero", Access::AppendOrCreate, Refusal::NotRegular},
                                         PlaceCase{"null", Access::AppendOrCreate, Refusal::NotRegular}));

// An empty path is treated as missing in both modes.
TEST(OpenRegularFile, AnEmptyPathNamesNoFile) {
    EXPECT_EQ(RegularFile::open(QString()).refusal(), Refusal::Missing);
    EXPECT_EQ(RegularFile::open(QString(), Access::AppendOrCreate).refusal(), Refusal::Missing);
}

// What was opened is an ordinary descriptor again: reads and writes wait for the disk as usual.
TEST(OpenRegularFile, AnOpenedFileBlocksAgainAndIsHandedOverWhole) {
    const test::TempRoot root;
    root.write("rates.txt", "EUR:10:11\n");
    RegularFile file = RegularFile::open(root.file("rates.txt"));
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 10);
    // The returned descriptor must be in blocking mode and marked close-on-exec.
    const int flags = ::fcntl(file.descriptor(), F_GETFL);
    ASSERT_GE(flags, 0);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(file.descriptor(), F_GETFD) & FD_CLOEXEC, 0) << "not left to programs it starts";
    QFile qfile;
    // handTo passes the descriptor to the QFile and leaves the RegularFile closed, so a second
    // hand-over fails.
    ASSERT_TRUE(file.handTo(qfile));
    EXPECT_FALSE(file.isOpen()) << "the QFile owns the descriptor now";
    EXPECT_FALSE(file.handTo(qfile)) << "handed over once";
    EXPECT_EQ(qfile.readAll(), QByteArray("EUR:10:11\n"));
}

// Each pass opens, hands over and writes one line: the first pass creates the file, and the second
// line lands after the first, so append opens at the end.
TEST(OpenRegularFile, AppendingMakesAMissingFileAndWritesAtTheEnd) {
    const test::TempRoot root;
    for (const char* line : {"one\n", "two\n"}) {
        RegularFile file = RegularFile::open(root.file("journal.log"), Access::AppendOrCreate);
        QFile qfile;
        ASSERT_TRUE(file.handTo(qfile));
        qfile.write(line);
    }
    QFile written(root.file("journal.log"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("one\ntwo\n"));
}

// The text reader and the journal go through the opener: the same places are refused, with its reason.
TEST(OfficeFileCallers, RefuseWhatTheOpenerRefuses) {
    const Places places;
    ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    // A reader at the other end of the pipe: a line written into it would arrive there.
    const int reader = ::open(QFile::encodeName(places("pipe")).constData(), O_RDONLY | O_NONBLOCK);
    // With this reader holding the pipe open, a plain write-only open of the pipe would succeed at
    // once, so only the callers' own check keeps the journal out of it.
    ASSERT_GE(reader, 0);
    for (const char* name : {"pipe", "link-to-pipe", "folder", "zero", "null"}) {
        // The text reader's error must carry both the opener's reason and the path.
        const TextFileResult text = readTextFile(places(name), TextEncoding::Windows1252);
        EXPECT_FALSE(text.text) << name;
        EXPECT_TRUE(text.error.contains(kNotRegular)) << name << ": " << text.error.toStdString();
        EXPECT_TRUE(text.error.contains(places(name))) << name << ": " << text.error.toStdString();
        // Journal appends to each refused place; the checks after the loop show that nothing
        // reached the pipe or was made in the folder.
        Journal(places(name), clock).append(QStringLiteral("Images"), QStringLiteral("image illisible"));
    }
    char byte = 0;
    // A non-blocking read of an empty pipe returns -1 or 0, so any positive count means a journal
    // line got through.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "a journal line went into the pipe";
    ::close(reader);
    EXPECT_TRUE(QDir(places("folder")).isEmpty()) << "nothing made inside the folder";
}

} // namespace
} // namespace tavorin

// A pipe, a device or a folder where a database file or its journal is expected: every way the store
// opens a file refuses it at once, naming the file, where SQLite or the Jet reader given its name would
// wait on it for ever (a hang shows here as the test's time-out).
#include "store/Database.h"
#include "store/DbError.h"
#include "store/FileFormat.h"
#include "store/JetFile.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "support/TempRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace tavorin {
namespace {

const QString kNotRegular = QStringLiteral("n'est pas un fichier ordinaire");

// Makes `kind` at `path`: "pipe", "link-to-pipe", "folder" or "zero" (a link to /dev/zero).
void makeOddFile(const QString& kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("pipe")) {
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("link-to-pipe")) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path + QStringLiteral(".fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(path + QStringLiteral(".fifo"), path));
    } else if (kind == QLatin1String("folder")) {
        ASSERT_TRUE(QDir().mkdir(path));
    } else {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    }
}

// The DbError `open` throws; number 0 when it throws none.
DbError errorOf(const std::function<void()>& open) {
    try {
        open();
    } catch (const DbError& e) {
        return e;
    }
    return DbError(0, {});
}

struct Opener {
    const char* name;
    std::function<void(const QString&)> open;
};

const Opener kOpeners[] = {
    {"openDatabase", [](const QString& p) { openDatabase(p); }},
    {"openDatabase read-only, exclusive",
     [](const QString& p) {
         OpenOptions options;
         options.readOnly = true;
         options.exclusive = true;
         openDatabase(p, options);
     }},
    {"openDatabase with a password",
     [](const QString& p) {
         OpenOptions options;
         options.connect = QStringLiteral(";PWD=mirtez");
         openDatabase(p, options);
     }},
    {"JetFile::open", [](const QString& p) { JetFile::open(p); }},
};

class OddDatabaseFile : public testing::TestWithParam<const char*> {};

TEST_P(OddDatabaseFile, IsRefusedAtOnceAs3024NamingTheFile) {
    const test::TempRoot root;
    const QString path = root.file("PARAM.mdb");
    makeOddFile(QLatin1String(GetParam()), path);
    for (const Opener& opener : kOpeners) {
        const DbError e = errorOf([&] { opener.open(path); });
        EXPECT_EQ(e.number(), dberr::FileNotFound) << opener.name;
        EXPECT_TRUE(e.description().contains(path)) << opener.name << ": " << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(kNotRegular))
            << opener.name << ": " << e.description().toStdString();
    }
    EXPECT_FALSE(isJetFile(path)) << "the start's format sniff";
}

INSTANTIATE_TEST_SUITE_P(Table, OddDatabaseFile, testing::Values("pipe", "link-to-pipe", "folder", "zero"));

struct JournalCase {
    const char* suffix; // beside the database
    const char* kind;   // as makeOddFile makes it; "empty" a regular empty file
    bool refused;
};

void PrintTo(const JournalCase& c, std::ostream* os) {
    *os << c.suffix << ' ' << c.kind;
}

class OddJournal : public testing::TestWithParam<JournalCase> {};

// SQLite opens a journal it finds beside the database to roll it back; a pipe there would hold the open.
TEST_P(OddJournal, BesideTheDatabaseRefusesTheOpen) {
    const JournalCase& c = GetParam();
    const test::TempRoot root;
    const QString path = root.file("PARAM.mdb");
    schema::ensure(*createDatabase(path));
    const QString journal = path + QLatin1String(c.suffix);
    if (QLatin1String(c.kind) == QLatin1String("empty"))
        root.write(QStringLiteral("PARAM.mdb") + QLatin1String(c.suffix), {});
    else
        makeOddFile(QLatin1String(c.kind), journal);

    for (const bool readOnly : {false, true}) {
        OpenOptions options;
        options.readOnly = readOnly;
        std::unique_ptr<Database> db;
        const DbError e = errorOf([&] {
            db = openDatabase(path, options);
            db->openRecordset(QStringLiteral("select * from cours"))->close();
        });
        if (!c.refused) {
            EXPECT_EQ(e.number(), 0) << e.description().toStdString();
            continue;
        }
        EXPECT_EQ(e.number(), dberr::FileNotFound) << readOnly;
        EXPECT_TRUE(e.description().contains(journal)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(kNotRegular)) << e.description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddJournal,
    testing::Values(JournalCase{"-journal", "pipe", true}, JournalCase{"-journal", "link-to-pipe", true},
                    JournalCase{"-journal", "folder", true}, JournalCase{"-journal", "zero", true},
                    JournalCase{"-wal", "pipe", true}, JournalCase{"-journal", "empty", false}));

TEST(OddJournal, BesideANewDatabaseRefusesItsCreation) {
    const test::TempRoot root;
    const QString path = root.file("cours.mdb");
    makeOddFile(QStringLiteral("pipe"), path + QStringLiteral("-journal"));
    const DbError e = errorOf([&] { createDatabase(path); });
    EXPECT_EQ(e.number(), dberr::FileNotFound);
    EXPECT_TRUE(e.description().contains(kNotRegular)) << e.description().toStdString();
}

} // namespace
} // namespace tavorin

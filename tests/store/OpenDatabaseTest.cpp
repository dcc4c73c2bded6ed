/*
 * Checks how a database file is opened, created and told apart: a missing path, a file keyed by a
 * connect-string password, a plain file, a Jet or ACE header, unknown bytes, an existing file
 * under create, and a read-only open. Each case builds its file in a fresh TempRoot, mostly
 * through makeRatesFile, then calls openDatabase or createDatabase and compares the DbError number
 * it throws, read through dbErrorOf, or the rows it reads. The last two tests call connectPassword
 * and detectFileFormat directly on strings and header bytes, with no file at all.
 */
#include "store/ConnectString.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/FileFormat.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "support/TempRoot.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// The number of the DbError that `f` throws, 0 when it throws none.
template <class F> int dbErrorOf(F&& f) {
    // Only DbError is caught; any other exception escapes and fails the test, so a result of 0
    // means the call returned normally.
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array rather than an error, which callers meet
    // through isEmpty or a failing prefix check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a file with the schema and exactly one row, USD; an empty connect leaves a plain SQLite
// file, one with PWD gives a keyed file, as the tests on the raw bytes below show.
void makeRatesFile(const QString& path, const QString& connect) {
    auto db = createDatabase(path, connect);
    schema::ensure(*db);
    db->execute(QStringLiteral("insert into cours (devise, nom_dev) values (?, ?)"),
                {"USD", "Dollar des Etats-Unis"});
}

// recordCount is unsigned and is narrowed to int so it compares with plain literal counts.
int rowCount(Database& db) {
    auto rs = db.openRecordset(QStringLiteral("select * from cours"));
    return int(rs->recordCount());
}

TEST(OpenDatabase, MissingFileIs3024WithItsPath) {
    test::TempRoot root;
    const QString path = root.file("absent.mdb");
    try {
        openDatabase(path);
        FAIL() << "opened a missing file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::FileNotFound);
        // The whole message is compared, so the path must appear exactly as given, inside the
        // quotes.
        EXPECT_EQ(e.description(), QStringLiteral("Fichier '%1' introuvable.").arg(path));
    }
    EXPECT_FALSE(QFile::exists(path)) << "opening must not create the file";
}

struct KeyCase {
    const char* connect;
    int error; // 0: opens
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << '"' << c.connect << '"';
}

// path is declared after root, so root is built first and root.file can be called in path's
// initialiser; swapping the two fields would use root before it exists.
class KeyedFile : public testing::TestWithParam<KeyCase> {
protected:
    test::TempRoot root;
    QString path = root.file("changes.mdb");
};

// Only the PWD value decides: the key is matched in any letter case and other keys around it are
// accepted, while the value must match exactly, so another letter case, a trailing space or no
// value is refused with NotValidPassword.
TEST_P(KeyedFile, OpensOnlyWithItsPassword) {
    makeRatesFile(path, QStringLiteral(";PWD=mirtez"));
    OpenOptions options;
    options.connect = QString::fromUtf8(GetParam().connect);
    std::unique_ptr<Database> db;
    // db stays null when openDatabase throws, so the row check below runs only for the cases that
    // open.
    EXPECT_EQ(dbErrorOf([&] { db = openDatabase(path, options); }), GetParam().error);
    if (db) {
        EXPECT_EQ(rowCount(*db), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Password, KeyedFile,
                         testing::Values(KeyCase{";PWD=mirtez", 0}, KeyCase{";pwd=mirtez", 0},
                                         KeyCase{"UID=admin; PWD=mirtez;", 0},
                                         KeyCase{"", dberr::NotValidPassword},
                                         KeyCase{";PWD=", dberr::NotValidPassword},
                                         KeyCase{";PWD=wrong", dberr::NotValidPassword},
                                         KeyCase{";PWD=Mirtez", dberr::NotValidPassword},
                                         KeyCase{";PWD=mirtez ", dberr::NotValidPassword}));

// Neither the SQLite header, the inserted currency name nor the declared type CURRENCY from the
// schema may appear in the bytes, so the table definitions are keyed as well as the rows.
TEST(OpenDatabase, KeyedFileHoldsNoPlainText) {
    test::TempRoot root;
    const QString path = root.file("changes.mdb");
    makeRatesFile(path, QStringLiteral(";PWD=mirtez"));
    const QByteArray bytes = fileBytes(path);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("Dollar des Etats-Unis"));
    EXPECT_FALSE(bytes.contains("CURRENCY"));
}

TEST(OpenDatabase, PlainFileOpensEvenWithAPassword) {
    test::TempRoot root;
    const QString path = root.file("PARAM.mdb");
    makeRatesFile(path, {});
    // The sixteen-byte form includes the header's trailing NUL, which the plain literal used at
    // the end of the test leaves out.
    ASSERT_TRUE(fileBytes(path).startsWith(QByteArrayView("SQLite format 3\0", 16)));
    OpenOptions options;
    options.connect = QStringLiteral(";PWD=mirtez");
    auto db = openDatabase(path, options);
    EXPECT_EQ(rowCount(*db), 1);
    // Still plain after a write: the password did not turn into a key.
    db->execute(QStringLiteral("update cours set nom_dev=? where devise=?"), {"Dollar", "USD"});
    db.reset();
    EXPECT_TRUE(fileBytes(path).startsWith("SQLite format 3"));
}

class JetHeader : public testing::TestWithParam<QByteArray> {};

TEST_P(JetHeader, IsRefusedForNow) {
    test::TempRoot root;
    // The header is followed by 2048 zero bytes so the file is more than a bare header.
    root.write("changes.mdb", GetParam() + QByteArray(2048, '\0'));
    try {
        // A password is given so the refusal cannot come from a missing key: a Jet or ACE header
        // is refused with Other and a message naming Jet, not with NotValidPassword.
        openDatabase(root.file("changes.mdb"), OpenOptions{false, false, QStringLiteral(";PWD=mirtez")});
        FAIL() << "opened a Jet file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::Other);
        EXPECT_TRUE(e.description().contains(QLatin1String("Jet"))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, JetHeader,
                         testing::Values(QByteArray("\0\1\0\0Standard Jet DB\0", 20),
                                         QByteArray("\0\1\0\0Standard ACE DB\0", 20)));

TEST(OpenDatabase, UnknownBytesAreTakenAsAKeyedFile) {
    test::TempRoot root;
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    root.write("other.mdb", noise);
    // With no password and with a wrong one alike, unknown bytes are reported as a bad password,
    // not as a format error.
    EXPECT_EQ(dbErrorOf([&] { openDatabase(root.file("other.mdb")); }), dberr::NotValidPassword);
    EXPECT_EQ(dbErrorOf([&] {
                  openDatabase(root.file("other.mdb"), {false, false, QStringLiteral(";PWD=x")});
              }),
              dberr::NotValidPassword);
}

TEST(OpenDatabase, CreateRefusesAnExistingFile) {
    test::TempRoot root;
    root.write("PARAM.mdb", "keep me");
    // The existing bytes must survive the refusal untouched.
    EXPECT_EQ(dbErrorOf([&] { createDatabase(root.file("PARAM.mdb")); }), dberr::DatabaseExists);
    EXPECT_EQ(fileBytes(root.file("PARAM.mdb")), QByteArray("keep me"));
}

TEST(OpenDatabase, ReadOnlyRefusesWrites) {
    test::TempRoot root;
    const QString path = root.file("PARAM.mdb");
    makeRatesFile(path, {});
    OpenOptions options;
    options.readOnly = true;
    auto db = openDatabase(path, options);
    // Both a statement and a recordset edit are refused, and the single row is still there
    // afterwards.
    EXPECT_EQ(dbErrorOf([&] { db->execute(QStringLiteral("delete from cours")); }), dberr::ReadOnly);
    auto rs = db->openRecordset(QStringLiteral("select * from cours"));
    EXPECT_EQ(dbErrorOf([&] { rs->edit(); }), dberr::ReadOnly);
    EXPECT_EQ(rowCount(*db), 1);
}

struct PasswordCase {
    const char* connect;
    std::optional<const char*> password;
};

// The key PWD matches in any case, after leading spaces or other keys; the value keeps its case
// and inner spaces, runs to the next semicolon and may hold '='; a key that only ends in PWD does
// not count.
TEST(ConnectString, FindsThePassword) {
    const PasswordCase cases[] = {
        {";PWD=mirtez", "mirtez"},
        {";pwd=MiRtEz", "MiRtEz"},
        {"DATABASE=x;PWD=a b;UID=c", "a b"},
        {"  Pwd=s3cret;", "s3cret"},
        {";PWD=", ""},
        {"", std::nullopt},
        {";UID=admin", std::nullopt},
        {";XPWD=no", std::nullopt},
        {";PWD=with=equals", "with=equals"},
    };
    for (const PasswordCase& c : cases) {
        const auto got = connectPassword(QString::fromUtf8(c.connect));
        // ASSERT leaves the test at the first case whose presence differs, so the dereference
        // below only runs when both optionals hold a value.
        ASSERT_EQ(got.has_value(), c.password.has_value()) << c.connect;
        if (got) {
            EXPECT_EQ(*got, QString::fromUtf8(*c.password)) << c.connect;
        }
    }
}

// Jet and ACE are recognised only with the name after the four leading bytes; any other header,
// including an older SQLite one, counts as Encrypted.
TEST(FileFormat, IsToldByTheFirstBytes) {
    const struct {
        QByteArray header;
        FileFormat format;
    } cases[] = {
        {QByteArray("SQLite format 3\0\4\0", 18), FileFormat::Sqlite},
        {QByteArray(), FileFormat::Sqlite}, // SQLite takes an empty file as a new database
        {QByteArray("\0\1\0\0Standard Jet DB\0", 20), FileFormat::Jet},
        {QByteArray("\0\1\0\0Standard ACE DB\0", 20), FileFormat::Jet},
        {QByteArray("SQLite format 2\0", 16), FileFormat::Encrypted},
        {QByteArray("Standard Jet DB", 15), FileFormat::Encrypted}, // not at offset 4
        {QByteArray("\x8f\x12\xa0", 3), FileFormat::Encrypted},
    };
    // The hex dump names the failing header, since several of them hold bytes that do not print.
    for (const auto& c : cases)
        EXPECT_EQ(detectFileFormat(c.header), c.format) << c.header.toHex().constData();
}

} // namespace
} // namespace tavorin

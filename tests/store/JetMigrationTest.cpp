// Converting a real Jet file (see JetFixture.h) into a SQLite file of the same name.
#include "store/JetMigration.h"
#include "store/Database.h"
#include "store/FileFormat.h"
#include "store/JetFile.h"
#include "store/JetFixture.h"
#include "store/Recordset.h"
#include "store/SqlRewrite.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace tavorin {
namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty file compare
// equal here.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// File names only, sorted by name, so two listings compare in a fixed order.
QStringList filesIn(const test::TempRoot& root) {
    return QDir(root.path()).entryList(QDir::Files, QDir::Name);
}

// Name and declared type of each column, in order, as SQLite keeps them.
std::vector<std::pair<QString, QString>> sqliteColumns(Database& db, const QString& table) {
    std::vector<std::pair<QString, QString>> columns;
    // This SQLite has no pragma_table_info() yet, so the name goes into the pragma, quoted.
    auto rs = db.openRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    for (; !rs->eof(); rs->moveNext())
        columns.emplace_back(rs->value(QStringLiteral("name")).toText(),
                             rs->value(QStringLiteral("type")).toText());
    return columns;
}

// original holds the fixture's bytes before any conversion, since path is initialised first, in
// declaration order. The table list mixes cases and names a table the file does not have.
class JetMigration : public testing::Test {
protected:
    void SetUp() override { TAVORIN_REQUIRE_JET_FIXTURE(); }
    test::TempRoot root;
    QString path = test::copyJetFixture(root, QStringLiteral("PARAM.mdb"));
    QByteArray original = bytesOf(path);
    const QStringList tables{QStringLiteral("fruit"), QStringLiteral("DRIED"), QStringLiteral("absent")};
};

// After conversion the SQLite file has the original name and the Jet bytes sit at path + ".jet",
// unchanged. No other file is left in the folder. The absent table is passed over without failing
// the run.
TEST_F(JetMigration, KeepsEveryColumnInOrderAndEveryRow) {
    const JetConversion c = convertJetFile(path, tables);
    ASSERT_EQ(c.result, JetConversion::Result::Converted) << c.reason.toStdString();
    EXPECT_EQ(c.kept, path + QStringLiteral(".jet"));
    EXPECT_EQ(bytesOf(c.kept), original);
    EXPECT_FALSE(isJetFile(path));
    EXPECT_EQ(filesIn(root), (QStringList{QStringLiteral("PARAM.mdb"), QStringLiteral("PARAM.mdb.jet")}));

    auto db = openDatabase(path);
    const auto jet = JetFile::open(c.kept);
    for (const QString& name : {QStringLiteral("Fruit"), QStringLiteral("Dried")}) {
        const auto source = jet->readTable(name);
        ASSERT_TRUE(source);
        const auto columns = sqliteColumns(*db, name);
        ASSERT_EQ(columns.size(), source->columns.size()) << name.toStdString();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].first, source->columns[i].name);
            // Text columns become TEXT and every other type in these tables becomes INTEGER.
            EXPECT_EQ(columns[i].second, source->columns[i].type == JetType::Text
                                             ? QStringLiteral("TEXT")
                                             : QStringLiteral("INTEGER"));
        }
        // Bracketed names work on the converted file too, and its rows come in the Jet file's
        // order.
        auto rows = db->openRecordset(QStringLiteral("select * from [%1]").arg(name));
        ASSERT_EQ(rows->recordCount(), source->rows.size());
        for (const auto& row : source->rows) {
            for (int i = 0; i < rows->fieldCount(); ++i)
                EXPECT_EQ(rows->value(i), row[i])
                    << name.toStdString() << " " << rows->column(i).name.toStdString();
            rows->moveNext();
        }
    }
    // Text compares without regard to case in the converted file too.
    EXPECT_EQ(
        db->openRecordset(QStringLiteral("select * from fruit where fruit=?"), {"CHERRY"})->recordCount(),
        1u);
    // The parameter database's own tables are there for the program.
    EXPECT_TRUE(db->openRecordset(QStringLiteral("select * from cours"))->empty());
    // Both tables exist though neither was in the Jet file, and both are empty.
    EXPECT_TRUE(db->openRecordset(QStringLiteral("select * from param"))->empty());
}

// A second run sees a file that is not Jet and reports NotJet. It leaves both files byte for byte
// as the first run left them.
TEST_F(JetMigration, RunningItAgainChangesNothing) {
    ASSERT_EQ(convertJetFile(path, tables).result, JetConversion::Result::Converted);
    const QByteArray converted = bytesOf(path);
    const JetConversion again = convertJetFile(path, tables);
    EXPECT_EQ(again.result, JetConversion::Result::NotJet);
    EXPECT_EQ(bytesOf(path), converted);
    EXPECT_EQ(bytesOf(path + QStringLiteral(".jet")), original);
    EXPECT_EQ(filesIn(root), (QStringList{QStringLiteral("PARAM.mdb"), QStringLiteral("PARAM.mdb.jet")}));
}

// A kept copy already in place and a leftover .migration file do not stop the run. It converts,
// removes the leftover, and the kept copy still equals the original.
TEST_F(JetMigration, ARunThatStoppedHalfWayIsFinished) {
    // A copy of the original and a half-written conversion, as a run stopped before the switch leaves them.
    ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".jet")));
    root.write(QStringLiteral("PARAM.mdb.migration"), "half a file");
    const JetConversion c = convertJetFile(path, tables);
    ASSERT_EQ(c.result, JetConversion::Result::Converted) << c.reason.toStdString();
    EXPECT_EQ(bytesOf(c.kept), original);
    EXPECT_EQ(filesIn(root), (QStringList{QStringLiteral("PARAM.mdb"), QStringLiteral("PARAM.mdb.jet")}));
    EXPECT_FALSE(openDatabase(path)->openRecordset(QStringLiteral("select * from Fruit"))->empty());
}

struct Refusal {
    const char* what;
    QStringList tables;
    // Prepares the folder before the run; it may be empty.
    std::function<void(const test::TempRoot&)> before;
    // Must appear within the failure's reason.
    const char* reasonContains;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.what;
}

class JetMigrationRefuses : public testing::TestWithParam<Refusal> {};

// Records every file's name and bytes before the run. A failed conversion must leave the same
// files holding the same bytes.
TEST_P(JetMigrationRefuses, AndLeavesEverythingAsItWas) {
    TAVORIN_REQUIRE_JET_FIXTURE();
    test::TempRoot root;
    const QString path = test::copyJetFixture(root, QStringLiteral("PARAM.mdb"));
    if (GetParam().before) GetParam().before(root);
    const QStringList filesBefore = filesIn(root);
    std::vector<QByteArray> bytesBefore;
    for (const QString& f : filesBefore)
        bytesBefore.push_back(bytesOf(root.file(f)));

    const JetConversion c = convertJetFile(path, GetParam().tables);
    EXPECT_EQ(c.result, JetConversion::Result::Failed);
    EXPECT_TRUE(c.reason.contains(QString::fromUtf8(GetParam().reasonContains))) << c.reason.toStdString();
    ASSERT_EQ(filesIn(root), filesBefore);
    for (std::size_t i = 0; i < bytesBefore.size(); ++i)
        EXPECT_EQ(bytesOf(root.file(filesBefore[i])), bytesBefore[i]) << filesBefore[i].toStdString();
}

// A refusal comes when none of the listed tables exists (the reason lists them), when a binary
// column such as Owner would be dropped, or when a file already holds the name where the Jet copy
// would be kept.
INSTANTIATE_TEST_SUITE_P(Cases, JetMigrationRefuses,
                         testing::Values(Refusal{"none of the tables",
                                                 {QStringLiteral("cours"), QStringLiteral("param")},
                                                 {},
                                                 "cours, param"},
                                         Refusal{"a binary column would be lost",
                                                 {QStringLiteral("Fruit"), QStringLiteral("MSysObjects")},
                                                 {},
                                                 "Owner"},
                                         Refusal{"another file already has the kept name",
                                                 {QStringLiteral("Fruit")},
                                                 [](const test::TempRoot& root) {
                                                     root.write(QStringLiteral("PARAM.mdb.jet"),
                                                                "someone's file");
                                                 },
                                                 "PARAM.mdb.jet"}));

// An existing SQLite file is NotJet and stays unchanged. A missing file is Missing and is not
// created.
TEST(JetMigrationElsewhere, LeavesSqliteAndMissingFilesAlone) {
    test::TempRoot root;
    createDatabase(root.file(QStringLiteral("PARAM.mdb")));
    const QByteArray before = bytesOf(root.file(QStringLiteral("PARAM.mdb")));
    EXPECT_EQ(convertJetFile(root.file(QStringLiteral("PARAM.mdb")), {QStringLiteral("cours")}).result,
              JetConversion::Result::NotJet);
    EXPECT_EQ(bytesOf(root.file(QStringLiteral("PARAM.mdb"))), before);
    EXPECT_EQ(convertJetFile(root.file(QStringLiteral("paramtnd.mdb")), {QStringLiteral("cours")}).result,
              JetConversion::Result::Missing);
    EXPECT_EQ(filesIn(root), QStringList{QStringLiteral("PARAM.mdb")});
}

} // namespace
} // namespace tavorin

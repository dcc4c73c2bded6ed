// The reader on a real Access file (see JetFixture.h).
#include "store/JetFile.h"
#include "store/DbError.h"
#include "store/JetFixture.h"
#include "support/WithoutLibrary.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Each test opens its own copy of the fixture.
class JetFileOnFruit : public testing::Test {
protected:
    void SetUp() override { TAVORIN_REQUIRE_JET_FIXTURE(); }
    test::TempRoot root;
    QString path = test::copyJetFixture(root, QStringLiteral("fruit.mdb"));
};

// The engine's own MSys tables are left out. The list is sorted first because its order is not
// part of the contract.
TEST_F(JetFileOnFruit, ListsTheUsersTablesOnly) {
    const auto file = JetFile::open(path);
    QStringList names = file->tableNames();
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Dried"), QStringLiteral("Fruit"), QStringLiteral("Fruit Salad"),
                           QStringLiteral("Muffin/Bread"), QStringLiteral("Veggie Salad")}));
}

// readTable finds the table in any case, and the result's name gives the file's own spelling. The
// first column is Text and every other column is Long, which reads as int64.
TEST_F(JetFileOnFruit, ReadsEveryColumnInTheTablesOrder) {
    const auto table = JetFile::open(path)->readTable(QStringLiteral("FRUIT"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, QStringLiteral("Fruit"));
    const QStringList expected{"Fruit", "Fiber",  "Fat",    "Protien", "Sugar", "Vit A",
                               "Vit C", "Vit B1", "Vit B2", "Vit B6",  "Vit E"};
    ASSERT_EQ(table->columns.size(), std::size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table->columns[i].name, expected[i]);
        EXPECT_EQ(table->columns[i].type, i == 0 ? JetType::Text : JetType::Long) << i;
        EXPECT_FALSE(table->columns[i].autoNumber);
    }
    for (const auto& row : table->rows) {
        ASSERT_EQ(row.size(), table->columns.size());
        EXPECT_TRUE(row[0].isText());
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_TRUE(row[i].isNull() || std::holds_alternative<std::int64_t>(row[i].variant())) << i;
    }
}

// position() finds a column without regard to case. Fig's empty Vit E must read as Null while its
// other cells keep their numbers.
TEST_F(JetFileOnFruit, NullsStayNull) {
    const auto table = JetFile::open(path)->readTable(QStringLiteral("Fruit"));
    ASSERT_TRUE(table);
    const int vitaminE = table->position(QStringLiteral("vit e"));
    const int sugar = table->position(QStringLiteral("Sugar"));
    bool sawFig = false;
    for (const auto& row : table->rows) {
        if (row[0] != FieldValue("Fig")) continue;
        sawFig = true;
        EXPECT_TRUE(row[vitaminE].isNull()); // left empty in the file
        EXPECT_EQ(row[sugar], FieldValue(19));
    }
    EXPECT_TRUE(sawFig);
}

// Rows come in the order they are stored in the file, each as a vector of FieldValue compared cell
// by cell.
TEST_F(JetFileOnFruit, ReadsTheRowsAsStored) {
    const auto table = JetFile::open(path)->readTable(QStringLiteral("fruit"));
    ASSERT_TRUE(table);
    ASSERT_GE(table->rows.size(), 2u);
    // The file's first rows: Apple 2 0 0 12 2 15 0 0 0 0 and Apricot 2 0 1 8 420 5 0 0 0 0.
    const std::vector<FieldValue> apple{"Apple", 2, 0, 0, 12, 2, 15, 0, 0, 0, 0};
    const std::vector<FieldValue> apricot{"Apricot", 2, 0, 1, 8, 420, 5, 0, 0, 0, 0};
    EXPECT_EQ(table->rows[0], apple);
    EXPECT_EQ(table->rows[1], apricot);
}

// The engine's catalogue is readable by name like any table. It carries Integer, DateTime and
// Binary columns, and every row has both dates, with creation never later than update.
TEST_F(JetFileOnFruit, ReadsTheEnginesOwnTablesWithTheirDatesAndSmallIntegers) {
    const auto objects = JetFile::open(path)->readTable(QStringLiteral("msysobjects"));
    ASSERT_TRUE(objects);
    const int name = objects->position(QStringLiteral("Name"));
    const int type = objects->position(QStringLiteral("Type"));
    const int created = objects->position(QStringLiteral("DateCreate"));
    const int updated = objects->position(QStringLiteral("DateUpdate"));
    ASSERT_TRUE(name >= 0 && type >= 0 && created >= 0 && updated >= 0);
    EXPECT_EQ(objects->columns[type].type, JetType::Integer);
    EXPECT_EQ(objects->columns[created].type, JetType::DateTime);
    EXPECT_EQ(objects->columns[objects->position(QStringLiteral("Owner"))].type, JetType::Binary);

    QStringList localTables; // Type 1 in the catalogue
    for (const auto& row : objects->rows) {
        const auto made = row[created].toDateTime();
        const auto changed = row[updated].toDateTime();
        ASSERT_TRUE(made && changed) << row[name].toText().toStdString();
        EXPECT_LE(*made, *changed);
        // Local tables are the catalogue rows of Type 1 whose names do not start with MSys. They
        // must be the same set that tableNames() gives.
        if (row[type] == FieldValue(1) && !row[name].toText().startsWith(QLatin1String("MSys")))
            localTables << row[name].toText();
    }
    // The catalogue as read here names the same tables as mdbtools' own reading of it.
    localTables.sort();
    QStringList listed = JetFile::open(path)->tableNames();
    listed.sort();
    EXPECT_EQ(localTables, listed);
    // The catalogue's first row was written on 27 April 2006 (day 38834 after 1899-12-30).
    EXPECT_EQ(objects->rows.front()[created].toDateTime()->date(), QDate(2006, 4, 27));
}

// An unknown table gives an empty result, not an exception.
TEST_F(JetFileOnFruit, AnUnknownTableIsNone) {
    EXPECT_FALSE(JetFile::open(path)->readTable(QStringLiteral("cours")));
}

struct BadFile {
    const char* what;
    // When bytes is empty, the test writes no file, so open finds nothing.
    QByteArray bytes; // empty: no file at all
    int error;
};

void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.what;
}

class JetFileRefuses : public testing::TestWithParam<BadFile> {};

// open must throw. If it returns instead, FAIL ends the test, and only the DbError's number is
// compared.
TEST_P(JetFileRefuses, WithADbError) {
    test::TempRoot root;
    if (!GetParam().bytes.isEmpty()) root.write(QStringLiteral("changes.mdb"), GetParam().bytes);
    try {
        JetFile::open(root.file(QStringLiteral("changes.mdb")));
        FAIL() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), GetParam().error);
    }
}

// Only a missing file is FileNotFound. A header with nothing after it, a header followed by zeros,
// and plain text are all Other.
INSTANTIATE_TEST_SUITE_P(
    Files, JetFileRefuses,
    testing::Values(
        BadFile{"missing", {}, dberr::FileNotFound},
        BadFile{"header and nothing else", QByteArray("\0\1\0\0Standard Jet DB\0", 20), dberr::Other},
        BadFile{"header then zeros", QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(8192, '\0'),
                dberr::Other},
        BadFile{"a text file", QByteArray("not a database at all\n"), dberr::Other}));

// A machine without a working mdbtools (loaded at the first Jet file): the file is refused with the
// loader's reason, nothing stops.
TEST_F(JetFileOnFruit, WithoutMdbtoolsTheFileIsRefusedWithTheReason) {
    // The outer run hands this same test to runWithoutLibrary, with the library's file name, and
    // returns. The body below runs only where inRunWithoutLibrary is true.
    if (!test::inRunWithoutLibrary()) {
        test::runWithoutLibrary(QStringLiteral("libmdb.so.3"),
                                QStringLiteral("JetFileOnFruit.WithoutMdbtoolsTheFileIsRefusedWithTheReason"));
        return;
    }
    try {
        JetFile::open(path);
        FAIL() << "opened without mdbtools";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::Other);
        // The reason must carry the loader's message prefix and the file's path.
        EXPECT_TRUE(e.description().contains(QLatin1String("mdbtools indisponible : "))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
    }
}

} // namespace
} // namespace tavorin

// A Jet file opened as any database is: the header decides, the statements and recordsets are the same.
#include "store/Database.h"
#include "store/DbError.h"
#include "store/JetFixture.h"
#include "store/JetMigration.h"
#include "store/Recordset.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavorin {
namespace {

// Returns the number of the DbError that f throws, or 0 when f returns normally. Any other
// exception passes through to the test.
template <class F> int dbErrorOf(F&& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

// Each test gets its own copy of the fixture, opened through openDatabase. The header makes this a
// Jet database, not SQLite.
class JetDatabaseOnFruit : public testing::Test {
protected:
    void SetUp() override {
        TAVORIN_REQUIRE_JET_FIXTURE();
        // The back office's password: a Jet password guards opening in the desktop application only.
        db = openDatabase(path, {.connect = QStringLiteral(";PWD=mirtez")});
    }
    test::TempRoot root;
    // Member initialisers run before SetUp, so the copy is attempted even when the fixture is
    // missing. copyJetFixture then only returns the target name, and SetUp skips before opening
    // it.
    QString path = test::copyJetFixture(root, QStringLiteral("changes.mdb"));
    std::unique_ptr<Database> db;
};

// Names in the select list, WHERE and ORDER BY match the table's columns in any case. column()
// reports the table's own spelling, "Vit C", not the statement's.
TEST_F(JetDatabaseOnFruit, SelectsWithParametersNamesInAnyCaseAndOrder) {
    auto rs = db->openRecordset(QStringLiteral("SELECT fruit, SUGAR, [vit c] FROM FRUIT WHERE Fruit<>? AND "
                                               "[Vit C] >= ? ORDER BY [VIT C] DESC, fruit"),
                                {"apple", 10}, RecordsetKind::Snapshot);
    ASSERT_EQ(rs->fieldCount(), 3);
    EXPECT_EQ(rs->column(2).name, QStringLiteral("Vit C"));
    ASSERT_FALSE(rs->eof());
    std::optional<std::int64_t> previous;
    QString previousName;
    for (; !rs->eof(); rs->moveNext()) {
        const QString name = rs->value(QStringLiteral("FRUIT")).toText();
        // The dereference relies on every selected row holding a number in Vit C.
        const std::int64_t vitaminC = *rs->value(QStringLiteral("vit C")).toInteger();
        EXPECT_NE(name.toLower(), QStringLiteral("apple"));
        EXPECT_GE(vitaminC, 10);
        // Rows must come by Vit C descending, and on a tie by fruit name ascending, compared
        // without regard to case.
        if (previous) {
            EXPECT_GE(*previous, vitaminC);
            if (*previous == vitaminC) {
                EXPECT_LT(previousName.compare(name, Qt::CaseInsensitive), 0);
            }
        }
        previous = vitaminC;
        previousName = name;
    }
}

// All four spellings find the one row, whose value keeps the file's spelling "Apple".
TEST_F(JetDatabaseOnFruit, TextComparesWithoutRegardToCase) {
    for (const char* spelling : {"apple", "APPLE", "Apple", "aPPle"}) {
        auto rs = db->openRecordset(QStringLiteral("select * from fruit where fruit=?"), {spelling});
        ASSERT_EQ(rs->recordCount(), 1u) << spelling;
        EXPECT_EQ(rs->value(0), FieldValue("Apple"));
    }
    const auto all = db->openRecordset(QStringLiteral("select * from [Fruit Salad]"))->recordCount();
    const auto notIn =
        db->openRecordset(
              QStringLiteral("select * from [fruit salad] where fruit Not in ('APPLE','banana','mango')"))
            ->recordCount();
    // NOT IN compares without regard to case as well: 'APPLE' matches Apple and 'banana' matches
    // Banana, so exactly two rows drop out.
    EXPECT_EQ(notIn, all - 2); // Apple and Banana are in the salad, Mango is not
}

// A Yes/No column reads as the integer -1 for true and 0 for false, not as a bool.
TEST_F(JetDatabaseOnFruit, YesNoValuesReadAsTheEnginesTrueAndFalse) {
    // The engine's access list: these objects' entries are inheritable, those of object 3 are not.
    const struct {
        std::int64_t object;
        FieldValue inheritable;
    } cases[] = {{251658241, FieldValue(-1)}, {3, FieldValue(0)}};
    for (const auto& c : cases) {
        auto rs = db->openRecordset(QStringLiteral("select FInheritable, SID from MSysACEs where ObjectId=?"),
                                    {FieldValue(c.object)});
        ASSERT_FALSE(rs->eof()) << c.object;
        for (; !rs->eof(); rs->moveNext()) {
            EXPECT_EQ(rs->value(0), c.inheritable) << c.object;
            EXPECT_TRUE(rs->value(1).isNull()) << "a binary column reads as Null";
        }
    }
}

// Every write path, whether through the recordset, a statement, a transaction or the row helpers,
// must throw ReadOnly. Constructing a Transaction is enough to throw.
TEST_F(JetDatabaseOnFruit, WritesFailWithAClearError) {
    auto rs = db->openRecordset(QStringLiteral("select * from Fruit"));
    ASSERT_FALSE(rs->eof());
    const std::vector<std::function<void()>> writes{
        [&] { rs->edit(); },
        [&] { rs->addNew(); },
        [&] { rs->remove(); },
        [&] { db->execute(QStringLiteral("delete from Fruit")); },
        [&] { db->execute(QStringLiteral("update Fruit set Sugar=0")); },
        [&] { Transaction t(*db); },
        [&] { db->commit(); },
        [&] { db->updateRow(QStringLiteral("Fruit"), 1, {QStringLiteral("Sugar")}, {0}); },
        [&] { db->insertRow(QStringLiteral("Fruit"), {}, {}); },
        [&] { db->deleteRow(QStringLiteral("Fruit"), 1); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i)
        EXPECT_EQ(dbErrorOf(writes[i]), dberr::ReadOnly) << "write " << i;
    // After all the refused writes, the recordset still reads its current row unchanged.
    EXPECT_EQ(rs->value(QStringLiteral("Fruit")), FieldValue("Apple"));
}

// An unknown column is reported as UnknownColumn, not UnknownTable, whether it is named in the
// select list or only in WHERE.
TEST_F(JetDatabaseOnFruit, UnknownTablesAndColumnsHaveTheEnginesNumbers) {
    EXPECT_EQ(dbErrorOf([&] { db->openRecordset(QStringLiteral("select * from cours")); }),
              dberr::UnknownTable);
    EXPECT_EQ(dbErrorOf([&] { db->openRecordset(QStringLiteral("select devise from Fruit")); }),
              dberr::UnknownColumn);
    EXPECT_EQ(
        dbErrorOf([&] { db->openRecordset(QStringLiteral("select * from Fruit where devise=?"), {"USD"}); }),
        dberr::UnknownColumn);
}

// The Database object stays open while its file is removed and then copied back under the same
// name. Each openRecordset reads whatever file is there at that moment.
TEST_F(JetDatabaseOnFruit, ReadsTheFileAsItIsAtEachSelect) {
    ASSERT_FALSE(db->openRecordset(QStringLiteral("select * from Fruit"))->eof());
    // Another program replaces the file: the next select reads the new one, or fails if it is gone.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(dbErrorOf([&] { db->openRecordset(QStringLiteral("select * from Fruit")); }),
              dberr::FileNotFound);
    test::copyJetFixture(root, QStringLiteral("changes.mdb"));
    EXPECT_FALSE(db->openRecordset(QStringLiteral("select * from Fruit"))->eof());
}

// Each statement on the Jet file and on its SQLite conversion: the same rows in the same order.
struct Statement {
    // PrintTo prints only this name, so the parameterised test's listing never holds the SQL text.
    const char* name; // for the test's name: ctest lists break on brackets and semicolons
    const char* sql;
    // Bound in order to the statement's '?' markers.
    std::vector<FieldValue> params;
};

// gtest calls this to print a parameter in the test's name and in failure messages.
void PrintTo(const Statement& s, std::ostream* os) {
    *os << s.name;
}

// Converts one copy to SQLite. convertJetFile keeps the original Jet bytes at c.kept and puts the
// SQLite file under the original name, so the same data is opened once through each engine.
class JetDatabaseLikeItsConversion : public testing::TestWithParam<Statement> {
protected:
    void SetUp() override {
        TAVORIN_REQUIRE_JET_FIXTURE();
        const QString converted = test::copyJetFixture(root, QStringLiteral("converted.mdb"));
        const JetConversion c = convertJetFile(
            converted, {QStringLiteral("Fruit"), QStringLiteral("Fruit Salad"), QStringLiteral("Dried")});
        ASSERT_EQ(c.result, JetConversion::Result::Converted) << c.reason.toStdString();
        jet = openDatabase(c.kept);
        sqlite = openDatabase(converted);
    }
    test::TempRoot root;
    std::unique_ptr<Database> jet, sqlite;
};

TEST_P(JetDatabaseLikeItsConversion, GivesTheSameRows) {
    ASSERT_TRUE(jet && sqlite);
    const QString sql = QString::fromUtf8(GetParam().sql);
    auto a = jet->openRecordset(sql, GetParam().params);
    // Only the SQLite side asks for a Snapshot, while the Jet side opens with the default kind;
    // both must still agree on counts and rows.
    auto b = sqlite->openRecordset(sql, GetParam().params, RecordsetKind::Snapshot);
    ASSERT_EQ(a->fieldCount(), b->fieldCount());
    ASSERT_EQ(a->recordCount(), b->recordCount());
    ASSERT_FALSE(a->empty()) << "a statement that selects nothing proves little";
    // Steps both recordsets together. The equal record counts asserted above keep b from running
    // past its end.
    for (; !a->eof(); a->moveNext(), b->moveNext())
        for (int i = 0; i < a->fieldCount(); ++i)
            EXPECT_EQ(a->value(i), b->value(i)) << a->column(i).name.toStdString();
}

// The statements cover case-insensitive equality, <>, AND/OR with parentheses, NOT IN, IN with a
// bound parameter, bracketed names with spaces, IS NOT NULL and several sort orders.
INSTANTIATE_TEST_SUITE_P(
    Fruit, JetDatabaseLikeItsConversion,
    testing::Values(
        Statement{"every_fruit", "select * from Fruit", {}},
        Statement{"one_fruit_any_case", "select * from fruit where fruit=?", {"CHERRY"}},
        Statement{
            "all_but_one_ordered", "select * from Fruit where Fruit<>? order by Sugar, Fruit", {"Apple"}},
        Statement{"and_or_ordered_descending",
                  "select * from Fruit where Sugar >= 10 and (Fat = 0 or Protien > 1) order by Fruit desc",
                  {}},
        Statement{"not_in_two_keys",
                  "SELECT Fruit, Sugar FROM Fruit WHERE Fruit Not in ('Apple','BANANA','kiwi') "
                  "ORDER BY [Vit C] DESC, Fruit",
                  {}},
        Statement{"in_list_with_param",
                  "select [Vit A], [Vit B6] from Fruit where [Vit A] in (?, 2, 420) order by Fruit",
                  {0}},
        Statement{"salad_descending", "select * from [fruit salad] order by fruit desc", {}},
        Statement{"not_null_and_not_in",
                  "select * from Dried where fruit is not null and not fruit in ('Apple')",
                  {}}));

} // namespace
} // namespace tavorin

// The statements the system sends to a back-office rates table, run on a table read from a Jet file and
// on the same rows in SQLite: both must give the same rows in the same order.
#include "store/JetQuery.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/JetSql.h"
#include "store/Recordset.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavorin {
namespace {

// Builds a Money from a decimal for the exact prices in the table; m(10.8234) is the same value
// the read-only test expects as Money::fromRaw(108234).
Money m(double v) {
    return Money::fromDouble(v);
}

// Every timestamp falls in January 2024, so only the day, hour and minute vary: at(3, 10) is 3
// January at 10:00.
QDateTime at(int d, int h, int min = 0) {
    return QDateTime(QDate(2024, 1, d), QTime(h, min));
}

// A rates table as the back office keeps it: key, codes in mixed case, exact prices, display order,
// a row without code or order, dates and a Null date.
JetTable coursTable() {
    JetTable t;
    t.name = QStringLiteral("cours");
    t.columns = {
        {QStringLiteral("num"), JetType::Long, true},
        {QStringLiteral("devise"), JetType::Text},
        {QStringLiteral("nom_dev"), JetType::Text},
        {QStringLiteral("Prix_Achat"), JetType::Currency},
        {QStringLiteral("Prix_V"), JetType::Currency},
        {QStringLiteral("Prix_A"), JetType::Currency},
        {QStringLiteral("Prix_Vente"), JetType::Currency},
        {QStringLiteral("nombreTC"), JetType::Integer},
        {QStringLiteral("id"), JetType::Long},
        {QStringLiteral("unite"), JetType::Double},
        {QStringLiteral("Date_MAJ"), JetType::DateTime},
    };
    // A default FieldValue is Null; it fills the code, prices, order and unite of row 7 and the
    // date of row 4.
    const FieldValue null;
    // Codes such as "usd" and "Gbp" match their upper-case spelling only if comparison ignores
    // case. nombreTC and id are distinct on every non-Null row, so ordering by either leaves no
    // ties for the two engines to settle differently. NOK and JPY are the only rows with unite
    // above 1.
    t.rows = {
        {1, "MAD", "Dirham", m(1), m(1), m(1), m(1), 0, 0, 1.0, at(2, 9)},
        {2, "usd", "Dollar US", m(9.8765), m(9.9), m(9.8), m(10.1234), 2, 3, 1.0, at(2, 9, 30)},
        {3, "EUR", "Euro", m(10.8234), m(10.9), m(10.8), m(11.045), 1, 1, 1.0, at(3, 10)},
        {4, "Gbp", "Livre sterling", m(12.5), m(12.6), m(12.4), m(12.9999), 3, 2, 1.0, null},
        {5, "NOK", "Couronne norvégienne", m(0.9123), m(0.92), m(0.91), m(0.9876), 5, 5, 10.0, at(1, 8)},
        {6, "JPY", "Yen", m(6.789), m(6.8), m(6.7), m(7.0001), 4, 4, 100.0, at(3, 11)},
        {7, null, "Sans code", null, null, null, null, null, 6, null, null},
        {8, "TND", "Dinar tunisien", m(3.2), m(3.25), m(3.15), m(3.3), 6, 7, 1.0, at(4, 12)},
        {9, "GIP", "Livre de Gibraltar", m(12.4), m(12.5), m(12.3), m(12.8), 7, 8, 1.0, at(4, 12, 5)},
    };
    return t;
}

// The same rows in a SQLite file with the column types that a converted file has.
std::unique_ptr<Database> sqliteCopy(const test::TempRoot& root, const JetTable& table) {
    auto db = createDatabase(root.file(QStringLiteral("cours.db")));
    // COLLATE NOCASE makes SQLite compare the two text columns without regard to case, which is
    // what lets "USD" find the "usd" row on the reference side.
    db->execute(QStringLiteral("CREATE TABLE cours (num INTEGER PRIMARY KEY, devise TEXT COLLATE NOCASE, "
                               "nom_dev TEXT COLLATE NOCASE, Prix_Achat CURRENCY, Prix_V CURRENCY, "
                               "Prix_A CURRENCY, Prix_Vente CURRENCY, nombreTC INTEGER, id INTEGER, "
                               "unite REAL, Date_MAJ DATETIME)"));
    // Each row's FieldValues bind to the eleven placeholders in column order, Nulls included.
    for (const auto& row : table.rows)
        db->execute(QStringLiteral("INSERT INTO cours VALUES (?,?,?,?,?,?,?,?,?,?,?)"), row);
    return db;
}

std::unique_ptr<Recordset> onJet(const JetTable& table, const QString& sql,
                                 const std::vector<FieldValue>& params) {
    // Parses the text and runs the result directly on the in-memory rows with the given
    // parameters; a refusal surfaces as a DbError, which the failure tests below rely on.
    return runJetSelect(parseJetSelect(sql), table, params);
}

void expectSameRows(Recordset& jet, Recordset& sqlite) {
    // The field count is checked first so both loops index the two recordsets within range; names
    // are compared without case so a difference only in letter case between the engines does not
    // count.
    ASSERT_EQ(jet.fieldCount(), sqlite.fieldCount());
    for (int i = 0; i < jet.fieldCount(); ++i)
        EXPECT_EQ(jet.column(i).name.toLower(), sqlite.column(i).name.toLower()) << "column " << i;
    // Equal record counts let the loop step both recordsets together while testing only the Jet
    // side for its end; each mismatch reports the row, the column and both values as text.
    ASSERT_EQ(jet.recordCount(), sqlite.recordCount());
    for (int row = 0; !jet.eof(); jet.moveNext(), sqlite.moveNext(), ++row)
        for (int i = 0; i < jet.fieldCount(); ++i)
            EXPECT_EQ(jet.value(i), sqlite.value(i))
                << "row " << row << ", " << jet.column(i).name.toStdString() << ": "
                << jet.value(i).toText().toStdString() << " against "
                << sqlite.value(i).toText().toStdString();
}

struct Statement {
    const char* name; // for the test's name: ctest lists break on brackets and semicolons
    const char* sql;
    // Values bound to the ? placeholders in order, empty when the statement has none.
    std::vector<FieldValue> params;
};

// Gives gtest the short name to print for each case instead of a dump of the struct.
void PrintTo(const Statement& s, std::ostream* os) {
    *os << s.name;
}

class JetQueryLikeSqlite : public testing::TestWithParam<Statement> {
protected:
    // Members initialise in declaration order, so root and table must stay above sqlite, whose
    // initialiser reads both.
    test::TempRoot root;
    JetTable table = coursTable();
    std::unique_ptr<Database> sqlite = sqliteCopy(root, table);
};

TEST_P(JetQueryLikeSqlite, GivesTheSameRows) {
    const QString sql = QString::fromUtf8(GetParam().sql);
    auto jet = onJet(table, sql, GetParam().params);
    // The SQLite snapshot of the same text and parameters is the reference that the Jet rows must
    // match row for row.
    auto reference = sqlite->openRecordset(sql, GetParam().params, RecordsetKind::Snapshot);
    ASSERT_FALSE(reference->empty()) << "a statement that selects nothing proves little";
    expectSameRows(*jet, *reference);
}

// board_rows_without_MAD drops MAD and also the Null-code row 7, since Null <> 'MAD' is not true,
// and lists EUR, usd, Gbp, JPY, NOK, TND, GIP by nombreTC 1 to 7. currency_by_code_param finds
// "usd" from "USD" only because case is ignored.
INSTANTIATE_TEST_SUITE_P(
    SystemStatements, JetQueryLikeSqlite,
    testing::Values(
        Statement{"board_rows_without_MAD", "select * from cours where devise<>? order by nombreTC", {"MAD"}},
        Statement{"dinar_board_rows", "select * from cours where devise<>'TND' order by nombreTC", {}},
        Statement{"currency_by_code_param", "select * from cours where devise=?", {"USD"}},
        Statement{"currency_by_code_literal", "select * from cours where devise='gbp'", {}},
        Statement{"currency_by_code_spaced", "select * from cours where devise = ?", {"Eur"}},
        Statement{"spotlight_by_order_param", "select * from cours where nombreTC=?", {3}},
        Statement{"spotlight_by_order_literal", "select * from cours where nombreTC=3", {}},
        Statement{"classic_board_rows", "select * from cours where devise<>'MAD' order by id", {}},
        Statement{"classic_spotlight_by_id", "select * from cours where id=?", {2}},
        Statement{"rate_window_rows", "select * from cours where devise<>'MAD'", {}},
        Statement{"by_name_of_currency", "select * from cours where nom_dev = ?", {"dollar us"}},
        Statement{"every_row", "select * from cours", {}},
        Statement{"names_only", "select nom_dev from cours", {}},
        Statement{"kiosk_rows",
                  "SELECT Devise, nom_dev, Prix_Achat, Prix_vente FROM Cours WHERE Devise Not in "
                  "('NOK','SEK','DKK','TPE','MAD','GIP') ORDER BY id",
                  {}}));

// money_at_least_param binds raw 98765, which is 9.8765, so it selects usd, EUR, GIP and Gbp in
// price order and excludes row 7's Null price. dates_from_param_descending keeps the rows from 3
// January 10:00 on: GIP, TND, JPY, then EUR. In the ordered cases, the Null row must land where
// SQLite puts Nulls.
INSTANTIATE_TEST_SUITE_P(
    OtherForms, JetQueryLikeSqlite,
    testing::Values(
        Statement{"money_at_least_param",
                  "select * from cours where Prix_Achat >= ? order by Prix_Achat",
                  {Money::fromRaw(98765)}},
        Statement{"dates_from_param_descending",
                  "select * from cours where Date_MAJ >= ? order by Date_MAJ desc",
                  {at(3, 10)}},
        Statement{"order_by_two_keys", "select * from cours order by Prix_Vente desc, devise", {}},
        Statement{"order_by_text", "select * from cours order by devise", {}},
        Statement{"order_by_number_descending", "select * from cours order by nombreTC desc", {}},
        Statement{"number_column_text_param", "select * from cours where nombreTC = ?", {"3"}},
        Statement{"in_list_with_param", "select * from cours where devise in ('usd', ?, 'xyz')", {"JPY"}},
        Statement{"is_null_or_in", "select * from cours where devise is null or nombreTC in (1, 2)", {}},
        Statement{
            "not_of_or", "select * from cours where not (devise = 'EUR' or unite > 1) order by num desc", {}},
        Statement{"is_not_null_and_or",
                  "select * from cours where devise is not null and (nombreTC < 2 or id >= 7)",
                  {}},
        Statement{"bracketed_names_and_semicolon",
                  "select [devise], [Prix_Achat] from [cours] where [nombreTC] <= 4 order by [id];",
                  {}},
        Statement{"negative_literals", "select * from cours where -1 < unite and nombreTC <> -5", {}}));

// For each of the three places a column can be named, both the Jet runner and SQLite must raise
// dberr::UnknownColumn; an error left at 0 means nothing was thrown, which fails the expectation.
TEST(JetQuery, AnUnknownColumnIs3061AsOnSqlite) {
    test::TempRoot root;
    const JetTable table = coursTable();
    auto sqlite = sqliteCopy(root, table);
    for (const char* sql : {"select * from cours where nope=1", "select nope from cours",
                            "select * from cours order by nope"}) {
        const QString statement = QString::fromUtf8(sql);
        int jetError = 0, sqliteError = 0;
        try {
            onJet(table, statement, {});
        } catch (const DbError& e) {
            jetError = e.number();
        }
        try {
            sqlite->openRecordset(statement, {});
        } catch (const DbError& e) {
            sqliteError = e.number();
        }
        EXPECT_EQ(jetError, dberr::UnknownColumn) << sql;
        EXPECT_EQ(sqliteError, dberr::UnknownColumn) << sql;
    }
}

// Column names are checked against the table's definition even when no row is tested; a valid
// statement on the same empty table just gives an empty recordset.
TEST(JetQuery, UnknownColumnsFailEvenOnAnEmptyTable) {
    JetTable table = coursTable();
    table.rows.clear();
    EXPECT_THROW(onJet(table, QStringLiteral("select * from cours where nope=?"), {1}), DbError);
    EXPECT_TRUE(onJet(table, QStringLiteral("select * from cours where devise<>?"), {"MAD"})->eof());
}

// One placeholder with no values, and with two values, are both refused.
TEST(JetQuery, AWrongNumberOfParametersFails) {
    const JetTable table = coursTable();
    EXPECT_THROW(onJet(table, QStringLiteral("select * from cours where devise=?"), {}), DbError);
    EXPECT_THROW(onJet(table, QStringLiteral("select * from cours where devise=?"), {"USD", "EUR"}), DbError);
}

// On the nine rows the counts are 9 in all: 1 equal to MAD, 7 different and 1 Null. So 1 + 7 + 1 =
// 9 holds only if the Null row fell in neither comparison.
TEST(JetQuery, NullMatchesNeitherAComparisonNorItsOpposite) {
    const JetTable table = coursTable();
    const auto all = onJet(table, QStringLiteral("select * from cours"), {})->recordCount();
    const auto is = onJet(table, QStringLiteral("select * from cours where devise='MAD'"), {})->recordCount();
    const auto isNot =
        onJet(table, QStringLiteral("select * from cours where devise<>'MAD'"), {})->recordCount();
    const auto nulls =
        onJet(table, QStringLiteral("select * from cours where devise is null"), {})->recordCount();
    EXPECT_GT(nulls, 0u);
    EXPECT_EQ(is + isNot + nulls, all);
    // A Null in the list makes NOT IN unknown for every other value, as in SQL.
    EXPECT_TRUE(
        onJet(table, QStringLiteral("select * from cours where devise not in ('MAD', null)"), {})->eof());
}

// A word bound against the integer column must raise error number 3464 rather than simply matching
// no row.
TEST(JetQuery, ANumberThatIsNoNumberIsATypeMismatch) {
    const JetTable table = coursTable();
    try {
        onJet(table, QStringLiteral("select * from cours where nombreTC=?"), {"trois"});
        FAIL() << "compared a number with a word";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), 3464);
    }
}

// Row index 1 is num 2, whose code becomes "840"; the integer 840 compared with that text column
// matches it, so the first row returned is num 2.
TEST(JetQuery, ATextColumnTakesANumberAsText) {
    JetTable table = coursTable();
    table.rows[1][1] = FieldValue("840"); // a numeric code
    auto rs = onJet(table, QStringLiteral("select num from cours where devise=?"), {840});
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0), FieldValue(2));
}

// edit, addNew and remove must each fail with dberr::ReadOnly. After the three failures, the
// recordset still reads the EUR row, with the field found by a name in another case and the price
// exact to four decimals.
TEST(JetQuery, TheRecordsetIsReadOnly) {
    const JetTable table = coursTable();
    auto rs = onJet(table, QStringLiteral("select * from cours where devise=?"), {"EUR"});
    for (const auto& write : std::vector<std::function<void()>>{[&] { rs->edit(); }, [&] { rs->addNew(); },
                                                                [&] { rs->remove(); }}) {
        try {
            write();
            ADD_FAILURE() << "wrote through a Jet recordset";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), dberr::ReadOnly);
        }
    }
    EXPECT_EQ(rs->value(QStringLiteral("PRIX_ACHAT")), FieldValue(Money::fromRaw(108234)));
}

} // namespace
} // namespace tavorin

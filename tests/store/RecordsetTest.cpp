/*
 * Exercises Recordset over a scratch cours table: walking rows, editing, adding and removing them,
 * converting values to each column's declared type, refusing changes where rows cannot be written
 * back, and the error numbers of bad statements. Each test starts from the fixture's four
 * currencies in a fresh file and works through db, while other() opens a second connection on the
 * same file so a test can change rows behind an open recordset or check what reached the file.
 * Writes go edit or addNew, then setValue, then update; the tests show that a move drops a pending
 * edit and that update without one is refused.
 */
#include "store/Recordset.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// The DbError number thrown by f, 0 when it returns normally; other exceptions escape and fail the
// test.
template <class F> int dbErrorOf(F&& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

// The code is bound as a parameter, never pasted into the text, and the tests below show the match
// ignores letter case.
const QString kLookup = QStringLiteral("select * from cours where devise=?");

// A parameter database with four currencies, inserted out of display order.
class RecordsetTest : public testing::Test {
protected:
    // Each order value goes into both nombreTC and id, so sorting on either gives MAD, EUR, USD,
    // GBP while insertion order is MAD, USD, EUR, GBP. Amounts are raw Money in ten-thousandths of
    // a unit: 98765 is 9.8765.
    void SetUp() override {
        db = createDatabase(path());
        schema::ensure(*db);
        const struct {
            const char* devise;
            const char* name;
            int order;
            std::int64_t buy, sell;
        } rates[] = {
            {"MAD", "Dirham", 0, 10000, 10000},
            {"USD", "Dollar US", 2, 98765, 101234},
            {"EUR", "Euro", 1, 107000, 109500},
            {"GBP", "Livre sterling", 3, 125000, 128000},
        };
        for (const auto& r : rates)
            db->execute(
                QStringLiteral("insert into cours (devise, nom_dev, nombreTC, id, Prix_Achat, Prix_Vente) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {r.devise, r.name, r.order, r.order, Money::fromRaw(r.buy), Money::fromRaw(r.sell)});
    }

    // Rebuilt from root on each call; SetUp and other() rely on it naming the same file every
    // time.
    QString path() const { return root.file("PARAM.mdb"); }
    // Another program's connection to the same file.
    std::unique_ptr<Database> other() const { return openDatabase(path()); }

    // A fresh connection and a Snapshot each time, so the value comes from the file rather than
    // from any recordset the test holds open; a missing row reads as the text <no row> so it
    // compares like any other value.
    FieldValue valueSeenByOther(const QString& devise, const QString& column) const {
        auto rs = other()->openRecordset(kLookup, {devise}, RecordsetKind::Snapshot);
        return rs->eof() ? FieldValue(QStringLiteral("<no row>")) : rs->value(column);
    }

    // Rewinds first, so every row is listed whatever the current position, and the recordset is
    // left at eof.
    QStringList codes(Recordset& rs) {
        QStringList list;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            list << rs.value(QStringLiteral("devise")).toText();
        return list;
    }

    test::TempRoot root;
    std::unique_ptr<Database> db;
};

TEST_F(RecordsetTest, WalksInTheStatementsOrder) {
    auto rs =
        db->openRecordset(QStringLiteral("select * from cours where devise<>? order by nombreTC"), {"MAD"});
    EXPECT_EQ(codes(*rs), QStringList({"EUR", "USD", "GBP"}));
    EXPECT_TRUE(rs->eof());
    // Past the last row, reading, moving and editing all throw NoCurrentRow instead of acting on a
    // row that is gone.
    EXPECT_EQ(dbErrorOf([&] { rs->value(QStringLiteral("devise")); }), dberr::NoCurrentRow);
    EXPECT_EQ(dbErrorOf([&] { rs->moveNext(); }), dberr::NoCurrentRow);
    EXPECT_EQ(dbErrorOf([&] { rs->edit(); }), dberr::NoCurrentRow);
}

// An empty result is at eof straight away, and even column 0 cannot be read.
TEST_F(RecordsetTest, NoRowsMeansEofAtOnce) {
    auto rs = db->openRecordset(kLookup, {"XXX"});
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->empty());
    EXPECT_EQ(dbErrorOf([&] { rs->value(0); }), dberr::NoCurrentRow);
}

TEST_F(RecordsetTest, EditWritesOnlyTheChangedColumns) {
    auto rs = db->openRecordset(kLookup, {"USD"});
    // Another program renames the currency after our rows were read.
    other()->execute(QStringLiteral("update cours set nom_dev=? where devise=?"), {"Dollar", "USD"});

    rs->edit();
    rs->setValue(QStringLiteral("Prix_Achat"), Money::fromRaw(99999));
    EXPECT_EQ(rs->value(QStringLiteral("Prix_Achat")), FieldValue(Money::fromRaw(99999))) << "reads as set";
    // The other connection's rename must survive: update writes Prix_Achat alone, not the stale
    // nom_dev this recordset read before the rename.
    rs->update();

    EXPECT_EQ(rs->value(QStringLiteral("Prix_Achat")), FieldValue(Money::fromRaw(99999)));
    EXPECT_EQ(valueSeenByOther("USD", QStringLiteral("Prix_Achat")), FieldValue(Money::fromRaw(99999)));
    EXPECT_EQ(valueSeenByOther("USD", QStringLiteral("nom_dev")), FieldValue("Dollar"));
    // EUR keeps its price, so only the current row was written.
    EXPECT_EQ(valueSeenByOther("EUR", QStringLiteral("Prix_Achat")), FieldValue(Money::fromRaw(107000)));
}

TEST_F(RecordsetTest, UpdateNeedsEditOrAddNew) {
    auto rs = db->openRecordset(kLookup, {"USD"});
    EXPECT_EQ(dbErrorOf([&] { rs->update(); }), dberr::UpdateWithoutEdit);
    EXPECT_EQ(dbErrorOf([&] { rs->setValue(QStringLiteral("Prix_Achat"), Money()); }),
              dberr::UpdateWithoutEdit);
    rs->edit();
    rs->setValue(QStringLiteral("Prix_Achat"), Money());
    // The pending zero price is dropped with the edit and never written, so USD still holds 98765.
    rs->moveFirst(); // moving drops the edit
    EXPECT_EQ(dbErrorOf([&] { rs->update(); }), dberr::UpdateWithoutEdit);
    EXPECT_EQ(valueSeenByOther("USD", QStringLiteral("Prix_Achat")), FieldValue(Money::fromRaw(98765)));
}

TEST_F(RecordsetTest, AddNewAppendsTheRowAndKeepsThePosition) {
    auto rs = db->openRecordset(QStringLiteral("select * from cours order by nombreTC"));
    rs->moveNext(); // EUR
    rs->addNew();
    rs->setValue(QStringLiteral("devise"), "CHF");
    rs->setValue(QStringLiteral("nombreTC"), 9);
    rs->setValue(QStringLiteral("Prix_Achat"), Money::fromRaw(105555));
    rs->update();

    // After update the cursor is back on EUR, where it stood before addNew, and the count rises
    // from 4 to 5 with the new row last.
    EXPECT_EQ(rs->value(QStringLiteral("devise")), FieldValue("EUR"));
    EXPECT_EQ(rs->recordCount(), 5u);
    EXPECT_EQ(codes(*rs), QStringList({"MAD", "EUR", "USD", "GBP", "CHF"}));
    for (rs->moveFirst(); rs->value(QStringLiteral("devise")) != FieldValue("CHF");)
        rs->moveNext();
    // ta1 was never set and num is filled by the database, so both show the new row was read back
    // from the file after the insert.
    EXPECT_EQ(rs->value(QStringLiteral("ta1")), FieldValue(1.0)) << "the table's default, read back";
    EXPECT_FALSE(rs->value(QStringLiteral("num")).isNull());
    EXPECT_EQ(valueSeenByOther("CHF", QStringLiteral("Prix_Achat")), FieldValue(Money::fromRaw(105555)));
}

TEST_F(RecordsetTest, AddNewOnAnEmptyResultStaysAtTheEnd) {
    auto rs = db->openRecordset(kLookup, {"CHF"});
    rs->addNew();
    rs->setValue(QStringLiteral("devise"), "CHF");
    rs->update();
    // The new row joins the recordset without moving the cursor onto it, so an empty result stays
    // at eof until moveFirst.
    EXPECT_TRUE(rs->eof());
    rs->moveFirst();
    EXPECT_EQ(rs->value(QStringLiteral("devise")), FieldValue("CHF"));
}

TEST_F(RecordsetTest, RemoveDeletesAndStandsOnTheNextRow) {
    auto rs = db->openRecordset(QStringLiteral("select * from cours order by nombreTC"));
    rs->moveNext(); // EUR
    rs->remove();
    // Removing EUR, second in nombreTC order, leaves the cursor on USD, the row that followed it,
    // and GBP stays in the file.
    EXPECT_EQ(rs->value(QStringLiteral("devise")), FieldValue("USD"));
    EXPECT_EQ(codes(*rs), QStringList({"MAD", "USD", "GBP"}));
    EXPECT_EQ(valueSeenByOther("EUR", QStringLiteral("devise")), FieldValue(QStringLiteral("<no row>")));
    EXPECT_EQ(valueSeenByOther("GBP", QStringLiteral("devise")), FieldValue("GBP"));
}

TEST_F(RecordsetTest, ARowDeletedMeanwhileIsNotReportedAsUpdated) {
    auto rs = db->openRecordset(kLookup, {"USD"});
    other()->execute(QStringLiteral("delete from cours where devise=?"), {"USD"});
    rs->edit();
    rs->setValue(QStringLiteral("Prix_Achat"), Money::fromRaw(1));
    // The row vanished through the other connection; update and remove both report RecordDeleted
    // rather than quietly touching no row.
    EXPECT_EQ(dbErrorOf([&] { rs->update(); }), dberr::RecordDeleted);
    EXPECT_EQ(dbErrorOf([&] { rs->remove(); }), dberr::RecordDeleted);
}

// The second edit still reaches USD after num changed from its read value to 500, so the row is
// found again through its new num.
TEST_F(RecordsetTest, ChangingTheKeyKeepsTheRowReachable) {
    auto rs = db->openRecordset(kLookup, {"USD"});
    rs->edit();
    rs->setValue(QStringLiteral("num"), 500);
    rs->update();
    rs->edit();
    rs->setValue(QStringLiteral("Prix_Vente"), Money::fromRaw(7));
    rs->update();
    EXPECT_EQ(valueSeenByOther("USD", QStringLiteral("num")), FieldValue(500));
    EXPECT_EQ(valueSeenByOther("USD", QStringLiteral("Prix_Vente")), FieldValue(Money::fromRaw(7)));
}

TEST_F(RecordsetTest, QuotesInACodeAreBoundNotPasted) {
    // Each code holds quote marks or statement text; bound as a value, each finds no row and is
    // then stored word for word as a new currency.
    for (const char* code : {"O'X", "x' OR '1'='1", "\"; drop table cours; --"}) {
        auto rs = db->openRecordset(kLookup, {code});
        EXPECT_TRUE(rs->eof()) << code;
        rs->addNew();
        rs->setValue(QStringLiteral("devise"), code);
        rs->update();
        EXPECT_EQ(valueSeenByOther(QString::fromUtf8(code), QStringLiteral("devise")), FieldValue(code));
    }
    // Four rows plus three new codes give 7, and the code that reads like an always-true condition
    // matches only its own row.
    EXPECT_EQ(db->openRecordset(QStringLiteral("select * from cours"))->recordCount(), 7u);
    EXPECT_EQ(db->openRecordset(kLookup, {"x' OR '1'='1"})->recordCount(), 1u);
}

TEST_F(RecordsetTest, CodesAndColumnNamesMatchWithoutRegardToCase) {
    auto rs = db->openRecordset(kLookup, {"usd"});
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(QStringLiteral("DEVISE")), FieldValue("USD"));
    EXPECT_EQ(rs->value(QStringLiteral("prix_achat")), FieldValue(Money::fromRaw(98765)));
    EXPECT_EQ(rs->value(QStringLiteral("PRIX_ACHAT")), rs->value(3));
    // Positions count from 0 in table column order, so Prix_Achat is 3 and nombreTC 7; an unknown
    // name gives -1 here but ItemNotFound from value.
    EXPECT_EQ(rs->position(QStringLiteral("NOMBRETC")), 7);
    EXPECT_EQ(rs->position(QStringLiteral("nothing")), -1);
    EXPECT_EQ(dbErrorOf([&] { rs->value(QStringLiteral("nothing")); }), dberr::ItemNotFound);
    // fieldCount is one past the last index, so it is out of range too.
    EXPECT_EQ(dbErrorOf([&] { rs->value(rs->fieldCount()); }), dberr::ItemNotFound);
    // The literal 'mad' in plain SQL also leaves out MAD, so 3 of the 4 rows remain.
    EXPECT_EQ(db->openRecordset(QStringLiteral("select * from COURS where DEVISE<>'mad'"))->recordCount(),
              3u);
}

TEST_F(RecordsetTest, MoneyColumnsHoldExactTenThousandths) {
    // Both signs, zero and the int64 extremes; int64 maximum has no exact double, so it checks
    // that no detour through a real is made.
    for (const std::int64_t raw :
         {std::int64_t(123456789012), std::int64_t(-123456789012), std::int64_t(1), std::int64_t(-1),
          std::int64_t(0), std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        auto rs = db->openRecordset(kLookup, {"USD"});
        rs->edit();
        rs->setValue(QStringLiteral("taux_bq"), Money::fromRaw(raw));
        rs->update();
        EXPECT_EQ(valueSeenByOther("USD", QStringLiteral("taux_bq")), FieldValue(Money::fromRaw(raw))) << raw;
        // typeof shows how SQLite stored the value, and equality with the raw number as a bound
        // integer proves the column holds the raw count of ten-thousandths.
        auto stored =
            db->openRecordset(QStringLiteral("select typeof(taux_bq), taux_bq = ? from cours where devise=?"),
                              {std::int64_t(raw), "USD"});
        EXPECT_EQ(stored->value(0), FieldValue("integer")) << raw;
        EXPECT_EQ(stored->value(1), FieldValue(1)) << raw;
    }
}

struct SetCase {
    const char* what;
    FieldValue value;
    FieldValue stored; // as read back
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.what;
}

class SetIntoColumn : public RecordsetTest,
                      public testing::WithParamInterface<std::pair<const char*, SetCase>> {};

// Writes a value of another type into one column, then expects the column's declared type on the
// way back, both from this recordset and from another connection.
TEST_P(SetIntoColumn, ConvertsToTheDeclaredType) {
    const QString column = QString::fromUtf8(GetParam().first);
    const SetCase& c = GetParam().second;
    auto rs = db->openRecordset(kLookup, {"USD"});
    rs->edit();
    rs->setValue(column, c.value);
    rs->update();
    EXPECT_EQ(rs->value(column), c.stored);
    EXPECT_EQ(valueSeenByOther("USD", column), c.stored);
}

const QDateTime kNoon(QDate(2024, 3, 5), QTime(12, 30, 15));

// Worked cases: 10.55 units is raw 105500; -0.03125 units is -312.5 ten-thousandths, kept as -312;
// raw 25000 is 2.5 units, which goes to 2 in an integer column; blank text becomes null and
// milliseconds are cut from date-times.
INSTANTIATE_TEST_SUITE_P(
    Values, SetIntoColumn,
    testing::Values(
        std::pair{"Prix_Achat", SetCase{"int in whole units", 3, Money::fromUnits(3)}},
        std::pair{"Prix_Achat", SetCase{"double", 10.55, Money::fromRaw(105500)}},
        std::pair{"Prix_Achat", SetCase{"double past 4 decimals", -0.03125, Money::fromRaw(-312)}},
        std::pair{"Prix_Achat", SetCase{"text with a point", " 2.5", Money::fromRaw(25000)}},
        std::pair{"Prix_Achat", SetCase{"blank text", "", FieldValue()}},
        std::pair{"Prix_Achat", SetCase{"null", FieldValue(), FieldValue()}},
        std::pair{"nombreTC", SetCase{"money rounds half to even", Money::fromRaw(25000), std::int64_t(2)}},
        std::pair{"nombreTC", SetCase{"text", "12", std::int64_t(12)}},
        std::pair{"ta1", SetCase{"int into real", 100, 100.0}},
        std::pair{"ta1", SetCase{"money into real", Money::fromRaw(15000), 1.5}},
        std::pair{"signe", SetCase{"money into text", Money::fromRaw(105500), "10.55"}},
        std::pair{"Date_MAJ", SetCase{"date-time", kNoon, kNoon}},
        std::pair{"Date_MAJ", SetCase{"milliseconds dropped", kNoon.addMSecs(250), kNoon}},
        std::pair{"Date_MAJ", SetCase{"ISO text", "2024-03-05T12:30:15", kNoon}}));

TEST_F(RecordsetTest, ValuesWithNoFormInTheColumnAreRefused) {
    // A comma decimal, words, a date into money, 1e300 units which raw money cannot hold, words
    // for an integer, and a word or bare number for a date are each refused with TypeConversion.
    const std::pair<const char*, FieldValue> cases[] = {
        {"Prix_Achat", "10,55"}, {"Prix_Achat", "abc"}, {"Prix_Achat", kNoon}, {"Prix_Achat", 1e300},
        {"nombreTC", "douze"},   {"Date_MAJ", "hier"},  {"Date_MAJ", 45000},
    };
    auto rs = db->openRecordset(kLookup, {"USD"});
    for (const auto& [column, value] : cases) {
        rs->edit();
        EXPECT_EQ(dbErrorOf([&] { rs->setValue(QString::fromUtf8(column), value); }), dberr::TypeConversion)
            << column << " " << value.toText().toStdString();
    }
}

TEST_F(RecordsetTest, LegacyValuesReadAsTheirTypes) {
    // A file written by another program: amounts as reals in units, dates as text.
    db->execute(QStringLiteral("update cours set Prix_Achat=10.55, Prix_Vente=-2.675, taux_a='n/a', "
                               "Date_MAJ='2024-03-05 12:30:15' where devise='USD'"));
    // The file holds reals and text, yet reading converts them: 10.55 gives raw 105500, -2.675
    // gives -26750, text that is no number stays text, and a date with a space before the time
    // reads as a date-time.
    auto rs = db->openRecordset(kLookup, {"USD"}, RecordsetKind::Snapshot);
    EXPECT_EQ(rs->value(QStringLiteral("Prix_Achat")), FieldValue(Money::fromRaw(105500)));
    EXPECT_EQ(rs->value(QStringLiteral("Prix_Vente")), FieldValue(Money::fromRaw(-26750)));
    EXPECT_EQ(rs->value(QStringLiteral("taux_a")), FieldValue("n/a")) << "kept, not lost";
    EXPECT_EQ(rs->value(QStringLiteral("Date_MAJ")), FieldValue(kNoon));
    // nombreTC was untouched and keeps USD's order value 2; coupure was never set and reads as
    // null.
    EXPECT_EQ(rs->value(QStringLiteral("nombreTC")), FieldValue(std::int64_t(2)));
    EXPECT_EQ(rs->value(QStringLiteral("nom_dev")), FieldValue("Dollar US"));
    EXPECT_EQ(rs->value(QStringLiteral("coupure")), FieldValue());
}

struct ReadOnlyCase {
    const char* sql;
    RecordsetKind kind;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.sql;
}

class ReadOnlyRecordset : public RecordsetTest, public testing::WithParamInterface<ReadOnlyCase> {};

// A dynaset lookup with select * on one table is editable elsewhere; here a Snapshot, column
// lists, a join and an aggregate refuse edit, addNew and remove with ReadOnly, update still
// reports that no edit began, and no row is lost.
TEST_P(ReadOnlyRecordset, RefusesEveryChange) {
    auto rs = db->openRecordset(QString::fromUtf8(GetParam().sql), {}, GetParam().kind);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(dbErrorOf([&] { rs->edit(); }), dberr::ReadOnly);
    EXPECT_EQ(dbErrorOf([&] { rs->addNew(); }), dberr::ReadOnly);
    EXPECT_EQ(dbErrorOf([&] { rs->remove(); }), dberr::ReadOnly);
    EXPECT_EQ(dbErrorOf([&] { rs->update(); }), dberr::UpdateWithoutEdit);
    EXPECT_EQ(db->openRecordset(QStringLiteral("select * from cours"))->recordCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Selects, ReadOnlyRecordset,
    testing::Values(
        ReadOnlyCase{"select * from cours", RecordsetKind::Snapshot},
        ReadOnlyCase{"select devise, Prix_Achat from cours", RecordsetKind::Dynaset},
        ReadOnlyCase{"SELECT Devise, nom_dev, Prix_Achat, Prix_vente FROM Cours WHERE Devise Not in "
                     "('NOK','SEK','DKK','TPE','MAD','GIP') ORDER BY id",
                     RecordsetKind::Dynaset},
        ReadOnlyCase{"select * from cours c, cours d where c.num = d.num", RecordsetKind::Dynaset},
        ReadOnlyCase{"select count(*) from cours", RecordsetKind::Dynaset}));

TEST_F(RecordsetTest, AClosedRecordsetIsNoLongerValid) {
    auto rs = db->openRecordset(kLookup, {"USD"});
    rs->close();
    // After close every call, even eof, throws InvalidObject, whether it reads, moves or writes.
    EXPECT_EQ(dbErrorOf([&] { rs->eof(); }), dberr::InvalidObject);
    EXPECT_EQ(dbErrorOf([&] { rs->moveNext(); }), dberr::InvalidObject);
    EXPECT_EQ(dbErrorOf([&] { rs->value(0); }), dberr::InvalidObject);
    EXPECT_EQ(dbErrorOf([&] { rs->value(QStringLiteral("devise")); }), dberr::InvalidObject);
    EXPECT_EQ(dbErrorOf([&] { rs->edit(); }), dberr::InvalidObject);
    EXPECT_EQ(dbErrorOf([&] { rs->update(); }), dberr::InvalidObject);
}

// Each statement runs through execute with one bound value, so the case with two marks gets too
// few values; each engine failure maps to the number listed beside it.
TEST_F(RecordsetTest, StatementErrorsCarryTheEnginesNumbers) {
    const std::pair<const char*, int> cases[] = {
        {"select nom_inconnu from cours", dberr::UnknownColumn},
        {"select * from absente", dberr::UnknownTable},
        {"select * from cours where", dberr::Other},
        {"select * from cours where devise=? and id=?", dberr::Other}, // one value for two marks
        {"delete from cours; delete from param", dberr::TextAfterStatement},
        {"   ", dberr::InvalidStatement},
    };
    for (const auto& [sql, number] : cases)
        EXPECT_EQ(dbErrorOf([&] { db->execute(QString::fromUtf8(sql), {"USD"}); }), number) << sql;
    // Still four rows: the two-statement delete was refused before its first part ran.
    EXPECT_EQ(db->openRecordset(QStringLiteral("select * from cours"))->recordCount(), 4u);
}

TEST_F(RecordsetTest, AColumnAddedByAnotherProgramShowsInTheNextQuery) {
    const QString all = QStringLiteral("select * from cours where devise=?");
    // The fixture table has 22 columns; after another connection adds one, db's next query sees
    // 23, and the new CURRENCY type is applied, so setting 2 stores two whole units.
    EXPECT_EQ(db->openRecordset(all, {"USD"})->fieldCount(), 22);
    EXPECT_EQ(dbErrorOf([&] { db->openRecordset(QStringLiteral("select nouveau from cours")); }),
              dberr::UnknownColumn);

    other()->execute(QStringLiteral("alter table cours add column nouveau CURRENCY"));
    other()->execute(QStringLiteral("update cours set nouveau=? where devise=?"), {Money::fromRaw(5), "USD"});

    auto rs = db->openRecordset(all, {"USD"});
    ASSERT_EQ(rs->fieldCount(), 23);
    EXPECT_EQ(rs->value(QStringLiteral("nouveau")), FieldValue(Money::fromRaw(5)));
    rs->edit();
    rs->setValue(QStringLiteral("nouveau"), 2);
    rs->update();
    EXPECT_EQ(valueSeenByOther("USD", QStringLiteral("nouveau")), FieldValue(Money::fromUnits(2)));
    EXPECT_EQ(
        db->openRecordset(QStringLiteral("select nouveau from cours where devise=?"), {"USD"})->value(0),
        FieldValue(Money::fromUnits(2)));
}

TEST_F(RecordsetTest, WritingBackChecksTheTableName) {
    // A table name carrying SQL or quote marks is refused with Other by updateRow and deleteRow
    // alike, and the row count shows nothing was changed.
    EXPECT_EQ(dbErrorOf([&] { db->updateRow(QStringLiteral("cours where 1=1; --"), 1, {"devise"}, {"X"}); }),
              dberr::Other);
    EXPECT_EQ(dbErrorOf([&] { db->deleteRow(QStringLiteral("cours\" or \"1"), 1); }), dberr::Other);
    EXPECT_EQ(db->openRecordset(QStringLiteral("select * from cours"))->recordCount(), 4u);
}

} // namespace
} // namespace tavorin

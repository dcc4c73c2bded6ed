/*
 * Checks that schema::ensure builds cours and param with fixed column positions, sets user_version
 * to schema::kVersion, and brings files of older versions up to date without losing rows. Each
 * test gets a fresh file from createDatabase; older files are imitated by dropping newer objects
 * and setting user_version back by hand before ensure runs again. The helpers read user_version
 * and column names through ordinary recordsets.
 */
#include "store/Schema.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

std::int64_t userVersion(Database& db) {
    return *db.openRecordset(QStringLiteral("PRAGMA user_version"))->value(0).toInteger();
}

// select * gives every column in table order; the table name is pasted into the text, so only
// fixed names are passed.
QStringList columnNames(Database& db, const QString& table) {
    auto rs = db.openRecordset(QStringLiteral("select * from ") + table);
    QStringList names;
    for (int i = 0; i < rs->fieldCount(); ++i)
        names << rs->column(i).name;
    return names;
}

class SchemaTest : public testing::Test {
protected:
    test::TempRoot root;
    std::unique_ptr<Database> db = createDatabase(root.file("PARAM.mdb"));
};

TEST_F(SchemaTest, LoadersPositionsAreFixed) {
    schema::ensure(*db);
    const QStringList cours = columnNames(*db, QStringLiteral("cours"));
    // Only the first seven positions are pinned by name; the rest are checked by count, 22 in
    // cours and 15 in param.
    EXPECT_EQ(cours.mid(0, 7),
              QStringList({"num", "devise", "nom_dev", "Prix_Achat", "Prix_V", "Prix_A", "Prix_Vente"}));
    EXPECT_EQ(cours.size(), 22);
    EXPECT_EQ(columnNames(*db, QStringLiteral("param")).size(), 15);
    EXPECT_EQ(userVersion(*db), schema::kVersion);
}

// ensure runs again on the same connection and once more on a second one, and the row and the
// version survive each run.
TEST_F(SchemaTest, EnsuringTwiceKeepsTheRows) {
    schema::ensure(*db);
    db->execute(QStringLiteral("insert into cours (devise) values (?)"), {"USD"});
    schema::ensure(*db);
    auto reopened = openDatabase(db->path());
    schema::ensure(*reopened);
    EXPECT_EQ(reopened->openRecordset(QStringLiteral("select * from cours"))->recordCount(), 1u);
    EXPECT_EQ(userVersion(*reopened), schema::kVersion);
}

// An existing Cours with its own three columns is kept as it is, while param is still created and
// the version still set.
TEST_F(SchemaTest, TablesMadeElsewhereAreLeftAsTheyAre) {
    db->execute(QStringLiteral("create table Cours (devise text, Prix_Achat currency, extra text)"));
    db->execute(QStringLiteral("insert into Cours values ('USD', 98765, 'x')"));
    schema::ensure(*db);
    EXPECT_EQ(columnNames(*db, QStringLiteral("cours")), QStringList({"devise", "Prix_Achat", "extra"}));
    // Without its price columns the table gets no history triggers, which would fail its writes.
    EXPECT_NO_THROW(db->execute(QStringLiteral("update cours set Prix_Achat=1")));
    EXPECT_EQ(columnNames(*db, QStringLiteral("param")).size(), 15);
    EXPECT_EQ(db->openRecordset(QStringLiteral("select * from cours"))->recordCount(), 1u);
    EXPECT_EQ(userVersion(*db), schema::kVersion);
}

TEST_F(SchemaTest, AnOlderFileGetsThePriceHistoryAndKeepsItsRows) {
    schema::ensure(*db);
    // Dropping the triggers, the history, source and writer tables, and setting user_version to 1
    // imitates a file from before the price history.
    for (const char* drop : {"DROP TRIGGER cours_price_update", "DROP TRIGGER cours_price_insert",
                             "DROP TRIGGER cours_price_delete", "DROP TABLE cours_history",
                             "DROP TABLE cours_source", "DROP TABLE cours_writer", "PRAGMA user_version=1"})
        db->execute(QString::fromLatin1(drop));
    db->execute(QStringLiteral("insert into cours (devise, Prix_Achat, Prix_Vente) values ('USD', ?, ?)"),
                {Money::fromUnits(9), Money::fromUnits(10)});
    schema::ensure(*db);
    EXPECT_EQ(userVersion(*db), schema::kVersion);
    // The row was inserted before the triggers existed, so the only history row comes from this
    // update: old 9, new 11.
    db->execute(QStringLiteral("update cours set Prix_Achat=? where devise='USD'"), {Money::fromUnits(11)});
    auto rs = db->openRecordset(QStringLiteral("select devise, old_buy, new_buy, source from cours_history"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0), FieldValue("USD"));
    EXPECT_EQ(rs->value(1), FieldValue(Money::fromUnits(9)));
    EXPECT_EQ(rs->value(2), FieldValue(Money::fromUnits(11)));
    EXPECT_EQ(rs->value(3), FieldValue("externe")); // no step of ours was writing
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
}

// The first price records kept each source under its code, and the history with an index by time.
TEST_F(SchemaTest, AFileOfTheFirstPriceRecordsKeepsItsSourcesAndHistory) {
    schema::ensure(*db);
    db->execute(
        QStringLiteral("insert into cours (num, devise, Prix_Achat, Prix_Vente) values (7, 'USD', ?, ?)"),
        {Money::fromUnits(9), Money::fromUnits(10)});
    db->execute(
        QStringLiteral("insert into cours (num, devise, Prix_Achat, Prix_Vente) values (8, 'EUR', ?, ?)"),
        {Money::fromUnits(10), Money::fromUnits(11)});
    // Rebuilds cours_source in its older shape, keyed by code, with one row for usd in lower case,
    // adds the old time index and sets user_version to 2.
    for (const char* statement :
         {"DROP TABLE cours_source",
          "CREATE TABLE cours_source (devise TEXT PRIMARY KEY COLLATE NOCASE, time TEXT, source TEXT)",
          "INSERT INTO cours_source VALUES ('usd', '2026-12-01T08:00:00', 'BAM')",
          "CREATE INDEX cours_history_time ON cours_history (time)", "PRAGMA user_version=2"})
        db->execute(QString::fromLatin1(statement));
    const auto count = [&](const QString& sql) { return *db->openRecordset(sql)->value(0).toInteger(); };
    const std::int64_t historyRows = count(QStringLiteral("select count(*) from cours_history"));

    schema::ensure(*db);
    EXPECT_EQ(userVersion(*db), schema::kVersion);
    auto rs = db->openRecordset(QStringLiteral("select cours_row, devise, time, source from cours_source"));
    ASSERT_FALSE(rs->eof());
    // The lower-case usd was matched to USD and is now keyed by its num, 7.
    EXPECT_EQ(rs->value(0), FieldValue(std::int64_t(7)));
    EXPECT_EQ(rs->value(2), FieldValue("2026-12-01T08:00:00"));
    EXPECT_EQ(rs->value(3), FieldValue("BAM"));
    rs->moveNext();
    EXPECT_TRUE(rs->eof()); // EUR had no source; none is made up
    // The old time index and any cours_source_ leftovers are gone after the upgrade.
    EXPECT_EQ(count(QStringLiteral("select count(*) from sqlite_master where name like 'cours_source_%' or "
                                   "name = 'cours_history_time'")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cours_history")), historyRows);

    // The triggers follow the new keys: a write records its row, a deletion takes its source away.
    db->execute(QStringLiteral("update cours set Prix_Achat=? where devise='EUR'"), {Money::fromUnits(12)});
    // EUR, num 8, gains a source row from its first write after the upgrade.
    EXPECT_EQ(count(QStringLiteral("select cours_row from cours_source where devise='EUR'")), 8);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cours_history")), historyRows + 1);
    db->execute(QStringLiteral("delete from cours where devise='USD'"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from cours_source")), 1);
}

TEST_F(SchemaTest, AFailedCreationLeavesNothingHalfMade) {
    // A view named like the table makes the creation fail part-way; the transaction undoes the rest.
    db->execute(QStringLiteral("create view param as select 1 as x"));
    EXPECT_ANY_THROW(schema::ensure(*db));
    // user_version 0 and a missing cours show the whole ensure was rolled back.
    EXPECT_EQ(userVersion(*db), 0);
    EXPECT_ANY_THROW(db->openRecordset(QStringLiteral("select * from cours")));
}

TEST_F(SchemaTest, MoneyStaysAnIntegerAndCodesCompareWithoutCase) {
    schema::ensure(*db);
    db->execute(QStringLiteral("insert into cours (devise, Prix_Achat) values (?, ?)"),
                {"USD", Money::fromRaw(123456789012)});
    auto rs = db->openRecordset(
        QStringLiteral("select typeof(Prix_Achat), Prix_Achat from cours where devise=?"), {"usd"});
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0), FieldValue("integer"));
    EXPECT_EQ(rs->value(1), FieldValue(Money::fromRaw(123456789012)));
    // The declared type keeps its CURRENCY name while the stored value stays an integer, and the
    // lower-case usd still finds USD.
    EXPECT_EQ(rs->column(1).declaredType, QStringLiteral("CURRENCY"));
}

TEST_F(SchemaTest, TheCodeLookupUsesAnIndex) {
    schema::ensure(*db);
    auto plan =
        db->openRecordset(QStringLiteral("explain query plan select * from cours where devise=?"), {"usd"});
    QString detail;
    for (; !plan->eof(); plan->moveNext())
        detail += plan->value(plan->fieldCount() - 1).toText();
    EXPECT_TRUE(detail.contains(QLatin1String("INDEX"))) << detail.toStdString();
}

} // namespace
} // namespace tavorin

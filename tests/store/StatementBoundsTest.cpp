#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tavorin {
namespace {

// Another program's file that holds a view which never ends, of long rows; DISTINCT over it keeps every
// row it made, so the statement grows SQLite's temporary store for as long as it runs.
class StatementBoundsTest : public testing::Test {
protected:
    QString makeFile(const QString& connect) {
        const QString path = root.file(QStringLiteral("changes-%1.mdb").arg(++files));
        auto db = createDatabase(path, connect);
        schema::ensure(*db);
        db->execute(QStringLiteral("create view endless as with recursive n(i) as (select 1 union all "
                                   "select i + 1 from n) select hex(zeroblob(500)) || i as devise from n"));
        for (int i = 0; i < 8; ++i)
            db->execute(QStringLiteral("insert into cours (devise, Prix_Achat, Prix_Vente) values (?, ?, ?)"),
                        {QStringLiteral("C%1").arg(i), Money::fromUnits(10 + i), Money::fromUnits(11 + i)});
        return path;
    }

    test::TempRoot root;
    int files = 0;
};

TEST_F(StatementBoundsTest, AnEndlessQueryStopsAtItsMemoryBoundWhereNoTimeBoundHoldsIt) {
    // A keyed file keeps its temporary store in memory: with no time bound, only the memory bound ends
    // the statement, and the connection stays usable.
    OpenOptions options;
    options.connect = QStringLiteral(";PWD=mirtez");
    options.statementTimeoutMs = 0;
    auto db = openDatabase(makeFile(options.connect), options);
    try {
        db->openRecordset(QStringLiteral("select count(*) from (select distinct devise from endless)"), {},
                          RecordsetKind::Snapshot);
        FAIL() << "an endless query ended";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::Other);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Mo de mémoire"))) << e.description().toStdString();
    }
    EXPECT_FALSE(db->openRecordset(QStringLiteral("select * from cours"))->eof());
}

TEST_F(StatementBoundsTest, APlainFilesTemporaryStoreGoesToDiskAndItsTimeBoundHolds) {
    OpenOptions options;
    options.statementTimeoutMs = 1500;
    auto db = openDatabase(makeFile({}), options);
    try {
        db->openRecordset(QStringLiteral("select count(*) from (select distinct devise from endless)"), {},
                          RecordsetKind::Snapshot);
        FAIL() << "an endless query ended";
    } catch (const DbError& e) {
        // The time bound, not the memory one: the rows went to a temporary file.
        EXPECT_TRUE(e.description().contains(QStringLiteral("Requête interrompue après 1.5 s")))
            << e.description().toStdString();
    }
}

TEST_F(StatementBoundsTest, RowsAreHandedOnOneAtATimeEachStepUnderTheBound) {
    OpenOptions options;
    options.statementTimeoutMs = 100;
    auto db = openDatabase(makeFile({}), options);
    // A walk longer than the bound in all, each row at once: it runs to its end.
    QStringList seen;
    db->forEachRow(QStringLiteral("select devise, Prix_Achat from cours order by devise"), {},
                   [&](const std::vector<FieldValue>& row) {
                       std::this_thread::sleep_for(std::chrono::milliseconds(30));
                       EXPECT_EQ(row.size(), 2u);
                       seen << row[0].toText();
                       return true;
                   });
    EXPECT_EQ(seen.size(), 8);
    EXPECT_EQ(seen.front(), QStringLiteral("C0"));
    // The walk stops when asked, and the statement is free for the next one.
    int taken = 0;
    db->forEachRow(QStringLiteral("select devise, Prix_Achat from cours order by devise"), {},
                   [&](const std::vector<FieldValue>&) { return ++taken < 3; });
    EXPECT_EQ(taken, 3);
    // A single step that runs on without a row is still interrupted.
    EXPECT_THROW(db->forEachRow(QStringLiteral("select count(*) from endless"), {},
                                [](const std::vector<FieldValue>&) { return true; }),
                 DbError);
}

} // namespace
} // namespace tavorin

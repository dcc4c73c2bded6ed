/*
 * Exercises locking between several connections to one database file, as separate programs would
 * hold them. SetUp creates the file through schema::ensure with a single USD row. Each test opens
 * its own connections with OpenOptions that bound the busy wait or the statement time, and
 * stored() reads the committed result through a fresh connection. The tests cover waiting writers,
 * exclusive opens, the handle swap in SharedHandles, the Transaction guard, and the separate
 * bounds on running and on waiting.
 */
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/SharedHandles.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tavorin {
namespace {

// Runs f and returns the number of the DbError it throws, or 0 if it returns normally; any other
// exception passes through.
template <class F> int dbErrorOf(F&& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

// Two programs on one file, as the back-office writer and a board are.
class LockingTest : public testing::Test {
protected:
    void SetUp() override {
        auto db = createDatabase(path());
        schema::ensure(*db);
        db->execute(QStringLiteral("insert into cours (devise, Prix_Achat, Prix_Vente) values (?, ?, ?)"),
                    {"USD", Money::fromUnits(10), Money::fromUnits(11)});
    }

    QString path(const char* name = "changes.mdb") const { return root.file(QString::fromUtf8(name)); }

    // A 100 ms busy wait makes a refused open or write fail quickly instead of stalling the test.
    static OpenOptions shortWait(bool exclusive = false) {
        OpenOptions options;
        options.exclusive = exclusive;
        options.busyTimeoutMs = 100;
        return options;
    }

    // statementMs limits a statement's own running time, while busyMs limits the wait for another
    // connection's lock.
    static OpenOptions bounded(int statementMs, int busyMs = 100) {
        OpenOptions options;
        options.busyTimeoutMs = busyMs;
        options.statementTimeoutMs = statementMs;
        return options;
    }

    // The recursive CTE has no stopping condition, so any statement that must read the view to its
    // end never finishes by itself.
    void createEndlessView() {
        openDatabase(path())->execute(
            QStringLiteral("create view endless as with recursive n(i) as (select 1 union all select i + 1 "
                           "from n) select 'USD' as devise, i as nombreTC from n"));
    }

    FieldValue stored(const QString& column) {
        // A new connection reads the only row, so the value is what has been committed to the
        // file.
        auto rs = openDatabase(path())->openRecordset(QStringLiteral("select * from cours"));
        return rs->value(column);
    }

    test::TempRoot root;
};

TEST_F(LockingTest, AWriterWaitsForTheOtherWritersCommit) {
    auto a = openDatabase(path());
    auto b = openDatabase(path());
    a->beginTransaction();
    a->execute(QStringLiteral("update cours set Prix_Achat=? where devise=?"), {Money::fromUnits(20), "USD"});

    // A sleeps 200 ms, then sets committing just before it commits. B's update can see the flag
    // set on return only if it waited for A's lock, so waited is read after B returns and before
    // the join.
    std::atomic<bool> committing = false;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        committing = true;
        a->commit();
    });
    const int error = dbErrorOf([&] {
        b->execute(QStringLiteral("update cours set Prix_Vente=? where devise=?"),
                   {Money::fromUnits(21), "USD"});
    });
    const bool waited = committing;
    writer.join();

    EXPECT_EQ(error, 0);
    EXPECT_TRUE(waited) << "B wrote while A held its write transaction";
    EXPECT_EQ(stored(QStringLiteral("Prix_Achat")), FieldValue(Money::fromUnits(20)));
    EXPECT_EQ(stored(QStringLiteral("Prix_Vente")), FieldValue(Money::fromUnits(21)));
}

TEST_F(LockingTest, AnExclusiveOpenKeepsOthersOut) {
    auto holder = openDatabase(path(), shortWait(true));
    try {
        openDatabase(path(), shortWait());
        FAIL() << "opened a file held exclusively";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::FileInUse);
        EXPECT_EQ(e.description(),
                  QStringLiteral("Impossible d'utiliser '%1' ; fichier déjà utilisé.").arg(path()));
    }
    holder.reset(); // closing releases the file
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait()); }), 0);
}

TEST_F(LockingTest, AReadOnlyExclusiveOpenKeepsWritersOut) {
    OpenOptions options = shortWait(true);
    options.readOnly = true;
    auto holder = openDatabase(path(), options);
    // Opening for writing still succeeds; the read-only exclusive holder makes only the write
    // itself fail with FileInUse, while the holder can still read the one row.
    auto writer = openDatabase(path(), shortWait());
    EXPECT_EQ(dbErrorOf([&] { writer->execute(QStringLiteral("delete from cours")); }), dberr::FileInUse);
    EXPECT_EQ(holder->openRecordset(QStringLiteral("select * from cours"))->recordCount(), 1u);
    holder.reset();
    EXPECT_EQ(writer->execute(QStringLiteral("delete from cours")), 1);
}

TEST_F(LockingTest, AnExclusiveOpenWaitsForNoWriter) {
    auto writer = openDatabase(path());
    writer->beginTransaction();
    writer->execute(QStringLiteral("delete from cours"));
    // An open write transaction with a pending delete is enough to refuse an exclusive open; once
    // it is rolled back, the exclusive open succeeds.
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), dberr::FileInUse);
    writer->rollback();
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), 0);
}

TEST_F(LockingTest, ReplacingTheBackOfficeHandleReleasesTheEarlierFile) {
    // Only creates the second file; the returned handle is discarded at once, so nothing keeps
    // that file open.
    createDatabase(path("other.mdb"));
    SharedHandles handles;
    handles.replaceBackOffice(openDatabase(path(), shortWait(true)));
    ASSERT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), dberr::FileInUse);

    // Swapping in the other file's handle must close the earlier one, freeing changes.mdb for an
    // exclusive open while other.mdb is now held.
    handles.replaceBackOffice(openDatabase(path("other.mdb"), shortWait(true)));
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), 0);
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path("other.mdb"), shortWait()); }), dberr::FileInUse);
}

TEST_F(LockingTest, ATransactionLeftUncommittedRollsBack) {
    auto db = openDatabase(path());
    {
        // Leaving the scope without commit rolls the delete back, which the next check shows by
        // the USD row still being there.
        Transaction transaction(*db);
        db->execute(QStringLiteral("delete from cours"));
        EXPECT_EQ(dbErrorOf([&] { db->beginTransaction(); }), dberr::Other) << "no nesting";
    }
    EXPECT_EQ(stored(QStringLiteral("devise")), FieldValue("USD"));
    {
        Transaction transaction(*db);
        db->execute(QStringLiteral("update cours set devise=?"), {"EUR"});
        transaction.commit();
    }
    EXPECT_EQ(stored(QStringLiteral("devise")), FieldValue("EUR"));
}

TEST_F(LockingTest, ATransactionsDestructorNeverThrows) {
    auto db = openDatabase(path());
    // Whatever the destructor's failing rollback raises must be swallowed, or it would escape
    // EXPECT_NO_THROW.
    EXPECT_NO_THROW({
        Transaction transaction(*db);
        db->rollback(); // the destructor's own rollback now fails
    });
}

TEST_F(LockingTest, ACommitThatCannotTakeTheFileFailsAndRollsBack) {
    auto db = openDatabase(path(), shortWait());
    OpenOptions readOnly = shortWait();
    readOnly.readOnly = true;
    auto reader = openDatabase(path(), readOnly);
    reader->beginTransaction();
    reader->openRecordset(QStringLiteral("select * from cours")); // its read lock lasts until it ends
    {
        Transaction transaction(*db);
        db->execute(QStringLiteral("delete from cours"));
        // The delete itself runs, but commit cannot take the file while the reader's lock lasts
        // and fails with FileInUse after the 100 ms wait. The guard then rolls back, so USD is
        // still stored once the reader ends.
        EXPECT_EQ(dbErrorOf([&] { transaction.commit(); }), dberr::FileInUse);
    }
    reader->rollback();
    EXPECT_EQ(stored(QStringLiteral("devise")), FieldValue("USD"));
}

// Every statement has a time bound: one that would run for ever (a hostile file's endless view) is
// interrupted and fails.
TEST_F(LockingTest, AnEndlessQueryIsInterruptedAndTheConnectionStaysUsable) {
    createEndlessView();
    auto db = openDatabase(path(), bounded(150));
    // Sorting, a filter that never matches and a count each have to read the endless view to its
    // end.
    const char* const endless[] = {"select * from endless order by nombreTC",
                                   "select * from endless where nombreTC < 0", "select count(*) from endless"};
    for (const char* sql : endless) {
        const auto start = std::chrono::steady_clock::now();
        try {
            db->openRecordset(QString::fromLatin1(sql));
            ADD_FAILURE() << sql << ": it returned";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), dberr::Other) << sql;
            EXPECT_TRUE(e.description().contains(QStringLiteral("interrompue"))) << e.description().toStdString();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << sql;
        // The next statement runs with a bound of its own.
        EXPECT_FALSE(db->openRecordset(QStringLiteral("select * from cours"))->eof()) << sql;
    }
}

// Time spent waiting for another program's lock is bounded by the busy time-out instead: it does not
// count against the statement's own bound.
TEST_F(LockingTest, WaitingForAnotherProgramsLockDoesNotCountAgainstTheStatementsBound) {
    auto holder = openDatabase(path());
    holder->beginTransaction(); // holds the write lock
    holder->execute(QStringLiteral("update cours set Prix_Achat=? where devise=?"), {Money::fromUnits(12), "USD"});
    // The board may wait up to 5000 ms for a lock but run each statement for only 100 ms. The
    // holder commits after 400 ms, so the update succeeds only if the wait is not charged to the
    // 100 ms bound.
    auto board = openDatabase(path(), bounded(100, 5000));
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        holder->commit();
    });
    int error = 0;
    try {
        board->execute(QStringLiteral("update cours set Prix_Vente=? where devise=?"), {Money::fromUnits(13), "USD"});
    } catch (const DbError& e) {
        error = e.number();
    }
    other.join();
    EXPECT_EQ(error, 0) << "the wait for the lock was taken for running";
}

} // namespace
} // namespace tavorin

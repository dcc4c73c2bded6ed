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

    static OpenOptions shortWait(bool exclusive = false) {
        OpenOptions options;
        options.exclusive = exclusive;
        options.busyTimeoutMs = 100;
        return options;
    }

    FieldValue stored(const QString& column) {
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
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), dberr::FileInUse);
    writer->rollback();
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), 0);
}

TEST_F(LockingTest, ReplacingTheBackOfficeHandleReleasesTheEarlierFile) {
    createDatabase(path("other.mdb"));
    SharedHandles handles;
    handles.replaceBackOffice(openDatabase(path(), shortWait(true)));
    ASSERT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), dberr::FileInUse);

    handles.replaceBackOffice(openDatabase(path("other.mdb"), shortWait(true)));
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path(), shortWait(true)); }), 0);
    EXPECT_EQ(dbErrorOf([&] { openDatabase(path("other.mdb"), shortWait()); }), dberr::FileInUse);
}

TEST_F(LockingTest, ATransactionLeftUncommittedRollsBack) {
    auto db = openDatabase(path());
    {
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
        EXPECT_EQ(dbErrorOf([&] { transaction.commit(); }), dberr::FileInUse);
    }
    reader->rollback();
    EXPECT_EQ(stored(QStringLiteral("devise")), FieldValue("USD"));
}

} // namespace
} // namespace tavorin

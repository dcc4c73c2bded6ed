#pragma once

#include "store/Database.h"
#include "store/Recordset.h"
#include "store/StatementDeadline.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace tavorin {

// A database file on SQLite (plain or SQLCipher-keyed). Each distinct SQL text is prepared once and kept
// until the connection closes, so a lookup run once per row costs no new parse.
class SqliteDatabase final : public Database {
public:
    // Takes over an open connection, which the destructor closes (releasing the file).
    SqliteDatabase(QString path, sqlite3* db, bool readOnly);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // How long a statement waits for another program's lock, and how long it may run besides (0: no
    // bound; past it the statement is interrupted and fails with 3000).
    void setTimeBounds(int busyTimeoutMs, int statementTimeoutMs);

    std::unique_ptr<Recordset> openRecordset(const QString& sql, const std::vector<FieldValue>& params = {},
                                             RecordsetKind kind = RecordsetKind::Dynaset) override;
    void forEachRow(const QString& sql, const std::vector<FieldValue>& params,
                    const std::function<bool(const std::vector<FieldValue>& row)>& row) override;
    int execute(const QString& sql, const std::vector<FieldValue>& params = {}) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;

    void updateRow(const QString& table, std::int64_t rowid, const std::vector<QString>& columns,
                   const std::vector<FieldValue>& values) override;
    std::int64_t insertRow(const QString& table, const std::vector<QString>& columns,
                           const std::vector<FieldValue>& values) override;
    void deleteRow(const QString& table, std::int64_t rowid) override;

private:
    class StatementUse;

    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        QString table; // a Dynaset's table, whose rows it writes back; empty when read-only
        std::shared_ptr<const Recordset::Fields> fields;
        // The name of result column 0 when `fields` was read. SQLite prepares a statement again when the
        // schema changes, with new column names: another pointer means fields to read again.
        const char* fieldsKey = nullptr;
    };

    // The statement for `sql`, prepared on first use; `asDynaset` prepares a "select *" over one table
    // with the rowid in front. Throws DbError.
    Prepared& prepared(const QString& sql, bool asDynaset);
    void bind(sqlite3_stmt* stmt, const std::vector<FieldValue>& params);
    // The result columns; call after the first step, since a step may have prepared the statement again.
    const std::shared_ptr<const Recordset::Fields>& fields(Prepared& p);
    // Steps a statement that returns no rows to its end; returns the rows changed.
    int run(const QString& sql, const std::vector<FieldValue>& params);
    void dropStatements();
    [[noreturn]] void fail(int resultCode) const;

    sqlite3* db_;
    bool readOnly_;
    StatementDeadline deadline_;
    QHash<QString, Prepared> statements_;
    QHash<QString, Prepared> dynasets_; // by the caller's text, which differs from the prepared one
};

} // namespace tavorin

#pragma once

#include "store/Database.h"
#include "store/SqlRewrite.h"

#include <QHash>

#include <optional>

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

    std::unique_ptr<Recordset> openRecordset(const QString& sql, const std::vector<FieldValue>& params = {},
                                             RecordsetKind kind = RecordsetKind::Dynaset) override;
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

    // The cached statement for `sql`, with `params` bound. Throws DbError.
    sqlite3_stmt* prepare(const QString& sql, const std::vector<FieldValue>& params);
    // Steps a statement that returns no rows to its end; returns the rows changed.
    int run(sqlite3_stmt* stmt);
    const std::optional<DynasetQuery>& dynasetFor(const QString& sql);
    void dropStatements();
    [[noreturn]] void fail(int resultCode) const;

    sqlite3* db_;
    bool readOnly_;
    QHash<QString, sqlite3_stmt*> statements_;
    QHash<QString, std::optional<DynasetQuery>> dynasets_;
};

} // namespace tavorin

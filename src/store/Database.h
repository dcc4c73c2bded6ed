#pragma once

#include "store/FieldValue.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavorin {

class Recordset;

struct OpenOptions {
    bool exclusive = false;
    bool readOnly = false;
    QString connect; // ";PWD=secret" opens a password-protected file
    // How long a statement waits for another program's lock before failing with 3045.
    int busyTimeoutMs = 5000;
    // How long one statement may run (waits for a lock not counted) before it is interrupted and fails
    // with 3000; 0: no bound.
    int statementTimeoutMs = 0;
};

enum class RecordsetKind {
    Dynaset,  // updatable: edit, addNew, update and remove write back to the table
    Snapshot, // read-only copy of the rows
};

// An open database file. Statements take their values as bound parameters ('?'), never pasted
// between quotes. Errors are thrown as DbError.
class Database {
public:
    virtual ~Database() = default;

    const QString& path() const { return path_; }

    // Runs a select and returns its rows, positioned on the first (eof() when there is none).
    // A Dynaset over "select * from TABLE ..." can write its rows back.
    virtual std::unique_ptr<Recordset> openRecordset(const QString& sql,
                                                     const std::vector<FieldValue>& params = {},
                                                     RecordsetKind kind = RecordsetKind::Dynaset) = 0;
    // Runs a select and hands its rows to `row` one at a time, in its order, until it returns false: the
    // rows are never all held at once, whatever their number. The time bound applies to each row's
    // step, not to the whole walk. `row` must not run this same statement.
    virtual void forEachRow(const QString& sql, const std::vector<FieldValue>& params,
                            const std::function<bool(const std::vector<FieldValue>& row)>& row) = 0;
    // Runs a statement that returns no rows; returns the number of rows changed.
    virtual int execute(const QString& sql, const std::vector<FieldValue>& params = {}) = 0;

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Writing back a recordset's row; used by Recordset.
    virtual void updateRow(const QString& table, std::int64_t rowid, const std::vector<QString>& columns,
                           const std::vector<FieldValue>& values) = 0;
    virtual std::int64_t insertRow(const QString& table, const std::vector<QString>& columns,
                                   const std::vector<FieldValue>& values) = 0;
    virtual void deleteRow(const QString& table, std::int64_t rowid) = 0;

protected:
    explicit Database(QString path) : path_(std::move(path)) {}

private:
    QString path_;
};

// Opens a database file (a local path, already resolved through the drive map). The file's first bytes
// decide the engine. Throws DbError: 3024 when the file does not exist, 3031 when the password is
// missing or wrong, 3045 when the file is locked by another program.
std::unique_ptr<Database> openDatabase(const QString& localPath, const OpenOptions& options = {});

// Creates a new SQLite file (keyed when `connect` carries a password). Throws DbError.
std::unique_ptr<Database> createDatabase(const QString& localPath, const QString& connect = {});

// Commits on commit(); rolls back when left without it. Never throws from its destructor.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.beginTransaction(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace tavorin

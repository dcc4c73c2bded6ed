#pragma once

#include "store/Database.h"

namespace tavorin {

// A file of the desktop engine (the back-office application's own), read through mdbtools behind the
// same interface as the SQLite files, read-only. Each select reads the file as it is at that moment, so
// rows that the back office writes meanwhile show at the next select; the file is not kept open
// between selects. Every write, and every transaction, fails with DbError 3027.
class JetDatabase final : public Database {
public:
    // Checks that the file reads as a Jet file. Throws DbError (3024 missing, 3000 unreadable).
    explicit JetDatabase(const QString& localPath);

    // Rows of "select ... from ..." (see JetSelect), always read-only whatever `kind` asks. Throws DbError:
    // 3078 for an unknown table, and those of parseJetSelect and runJetSelect.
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
};

} // namespace tavorin

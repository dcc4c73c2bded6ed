/*
 * Implements the read-only Database for Jet files. Each select opens the file afresh through
 * JetFile, reads the named table whole and hands it, with the parsed statement, to runJetSelect,
 * which filters, sorts and picks columns into an in-memory Recordset. forEachRow is built on
 * openRecordset, and each writing or transaction method throws the read-only error.
 */
#include "store/JetDatabase.h"

#include "store/DbError.h"
#include "store/JetFile.h"
#include "store/JetQuery.h"
#include "store/JetSql.h"
#include "store/Recordset.h"

namespace tavorin {

JetDatabase::JetDatabase(const QString& localPath) : Database(localPath) {
    // Opened only so that a missing or unreadable file throws now; the JetFile returned is dropped
    // at once, so the file is not held open.
    JetFile::open(localPath);
}

std::unique_ptr<Recordset> JetDatabase::openRecordset(const QString& sql,
                                                      const std::vector<FieldValue>& params, RecordsetKind) {
    const JetSelect select = parseJetSelect(sql);
    // A new JetFile for each call, released when the statement ends, so each select sees the rows
    // the file holds at that moment.
    const auto table = JetFile::open(path())->readTable(select.table);
    if (!table) throw DbError(dberr::UnknownTable, QStringLiteral("Table inconnue : %1").arg(select.table));
    return runJetSelect(select, *table, params);
}

// The Jet reader reads a table whole in any case: the rows are handed on from its copy.
void JetDatabase::forEachRow(const QString& sql, const std::vector<FieldValue>& params,
                             const std::function<bool(const std::vector<FieldValue>& row)>& row) {
    const std::unique_ptr<Recordset> rs = openRecordset(sql, params, RecordsetKind::Snapshot);
    // One buffer is reused for every row, so the callback must copy what it keeps; returning false
    // ends the walk.
    std::vector<FieldValue> values(std::size_t(rs->fieldCount()));
    for (; !rs->eof(); rs->moveNext()) {
        for (int i = 0; i < rs->fieldCount(); ++i)
            values[std::size_t(i)] = rs->value(i);
        if (!row(values)) break;
    }
}

int JetDatabase::execute(const QString&, const std::vector<FieldValue>&) {
    throw dberr::readOnly();
}

void JetDatabase::beginTransaction() {
    throw dberr::readOnly();
}

void JetDatabase::commit() {
    throw dberr::readOnly();
}

void JetDatabase::rollback() {
    throw dberr::readOnly();
}

void JetDatabase::updateRow(const QString&, std::int64_t, const std::vector<QString>&,
                            const std::vector<FieldValue>&) {
    throw dberr::readOnly();
}

std::int64_t JetDatabase::insertRow(const QString&, const std::vector<QString>&,
                                    const std::vector<FieldValue>&) {
    throw dberr::readOnly();
}

void JetDatabase::deleteRow(const QString&, std::int64_t) {
    throw dberr::readOnly();
}

} // namespace tavorin

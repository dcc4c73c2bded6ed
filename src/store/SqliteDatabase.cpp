/*
 * Runs the program's SQL on one SQLite connection. Statements are prepared once per text and
 * cached, with a second cache for dynasets whose text gains the rowid. Each use binds its
 * parameters, steps under the deadline and is reset on the way out. openRecordset reads every row
 * into a Recordset, which writes back through updateRow, insertRow and deleteRow by rowid;
 * forEachRow streams rows instead. SQLite failures reach callers as DbError through fail.
 */
#include "store/SqliteDatabase.h"

#include "store/ColumnType.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "store/SqlRewrite.h"
#include "store/SqliteError.h"
#include "store/SqliteValues.h"

#include <sqlite3.h>

namespace tavorin {

namespace {

// Distinct texts beyond this (a caller pasting values into its SQL) would grow the cache without end.
constexpr qsizetype kMaxCachedStatements = 256;

// A null tail counts as nothing left, and the uchar cast keeps bytes above 127 from turning
// negative.
bool onlyBlanksAndSemicolons(const char* tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ';' && !QChar::isSpace(uchar(*tail))) return false;
    return true;
}

QString columnName(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(sqlite3_column_name(stmt, column));
}

// Table names are spliced into SQL text, so only plain identifiers are let through, before
// quoting.
void checkTableName(const QString& table) {
    if (!isIdentifier(table))
        throw DbError(dberr::Other, QStringLiteral("Nom de table non valide : %1").arg(table));
}

} // namespace

// Resets a cached statement when its use ends, so it holds no lock and no bound value in the cache.
class SqliteDatabase::StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // Runs on every exit, including the throws of bind and step.
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

SqliteDatabase::SqliteDatabase(QString path, sqlite3* db, bool readOnly)
    : Database(std::move(path)), db_(db), readOnly_(readOnly) {}

SqliteDatabase::~SqliteDatabase() {
    // Finalizing first lets sqlite3_close_v2 close the connection at once instead of waiting on
    // live statements.
    dropStatements();
    sqlite3_close_v2(db_); // rolls back a transaction left open
}

void SqliteDatabase::dropStatements() {
    for (const Prepared& p : std::as_const(statements_))
        sqlite3_finalize(p.stmt);
    for (const Prepared& p : std::as_const(dynasets_))
        sqlite3_finalize(p.stmt);
    statements_.clear();
    dynasets_.clear();
}

void SqliteDatabase::setTimeBounds(int busyTimeoutMs, int statementTimeoutMs) {
    deadline_.install(db_, busyTimeoutMs, statementTimeoutMs);
}

void SqliteDatabase::fail(int resultCode) const {
    // The low byte is the primary code of an extended one. Memory is checked before time, since
    // both end in the same interrupt.
    if ((resultCode & 0xff) == SQLITE_INTERRUPT && deadline_.overMemory())
        throw DbError(dberr::Other, QStringLiteral("Requête interrompue après %1 Mo de mémoire sur '%2'")
                                        .arg(kStatementHeapBytes / (1024 * 1024))
                                        .arg(path()));
    if ((resultCode & 0xff) == SQLITE_INTERRUPT && deadline_.expired())
        throw DbError(dberr::Other, QStringLiteral("Requête interrompue après %1 s sur '%2'")
                                        .arg(deadline_.boundMs() / 1000.0)
                                        .arg(path()));
    // Any other code, or an interrupt that neither bound explains, is thrown as sqliteError makes
    // it.
    throw sqliteError(db_, resultCode, path());
}

SqliteDatabase::Prepared& SqliteDatabase::prepared(const QString& sql, bool asDynaset) {
    // Keyed by the caller's text: the dynaset cache holds the rewritten statement under the
    // unrewritten key, so the same text can sit in both caches.
    QHash<QString, Prepared>& cache = asDynaset ? dynasets_ : statements_;
    if (auto it = cache.find(sql); it != cache.end()) return *it;
    // At 256 statements both caches are finalized and emptied rather than trimmed, so a Prepared
    // reference taken before this call does not outlive it.
    if (statements_.size() + dynasets_.size() >= kMaxCachedStatements) dropStatements();

    Prepared p;
    QString text = sql;
    if (asDynaset) {
        // A select the pattern rejects is prepared as written with no table, and its recordset
        // comes out read-only.
        if (auto query = dynasetQuery(sql)) {
            p.table = query->table;
            text = query->sqlWithRowid;
        }
    }
    const QByteArray utf8 = text.toUtf8();
    const char* tail = nullptr;
    // The length counts the terminating NUL that constData keeps, which lets SQLite skip copying
    // the text.
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()) + 1, &p.stmt, &tail);
    if (rc != SQLITE_OK) fail(rc);
    // No error and no statement means the text held none, only blanks or comments.
    if (!p.stmt)
        throw DbError(dberr::InvalidStatement,
                      QStringLiteral("Instruction SQL non valide ; 'DELETE', 'INSERT', 'PROCEDURE', "
                                     "'SELECT' ou 'UPDATE' attendu."));
    // A second statement after the first would otherwise be dropped without a word.
    if (!onlyBlanksAndSemicolons(tail)) {
        sqlite3_finalize(p.stmt);
        throw DbError(dberr::TextAfterStatement,
                      QStringLiteral("Caractères trouvés après la fin de l'instruction SQL."));
    }
    return *cache.insert(sql, std::move(p));
}

void SqliteDatabase::bind(sqlite3_stmt* stmt, const std::vector<FieldValue>& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    // Both too few and too many parameters throw before anything is bound.
    if (expected != int(params.size()))
        throw DbError(dberr::Other,
                      QStringLiteral("Nombre de paramètres incorrect : %1 attendu(s), %2 fourni(s).")
                          .arg(expected)
                          .arg(params.size()));
    for (int i = 0; i < expected; ++i) {
        const int rc = bindValue(stmt, i + 1, params[i]);
        if (rc != SQLITE_OK) fail(rc);
    }
}

const std::shared_ptr<const Recordset::Fields>& SqliteDatabase::fields(Prepared& p) {
    const bool withRowid = !p.table.isEmpty();
    const int first = withRowid ? 1 : 0; // the rowid, when asked for, comes first
    const int count = sqlite3_column_count(p.stmt);
    const char* key = count > 0 ? sqlite3_column_name(p.stmt, 0) : nullptr;
    // The shape is reused while the first column's name has the same address and the count
    // matches. Example: select rowid,* over the 22 columns of cours gives count 23 and 22 fields.
    if (p.fields && key == p.fieldsKey && int(p.fields->columns.size()) == count - first) return p.fields;

    std::vector<Recordset::Column> columns;
    for (int i = first; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(p.stmt, i);
        // An expression has no declared type and gets an empty one; upper case matches the rule of
        // Column.
        columns.push_back({columnName(p.stmt, i), QString::fromUtf8(declared ? declared : "").toUpper()});
    }
    // SQLite names the rowid after the INTEGER PRIMARY KEY column that stands for it, if there is one.
    int rowidAlias = -1;
    // Example: if column 0 comes back named num, as the INTEGER PRIMARY KEY of cours, rowidAlias
    // is 0 and update follows a changed num.
    if (withRowid) {
        const QString rowidName = columnName(p.stmt, 0);
        for (int i = 0; i < int(columns.size()) && rowidAlias < 0; ++i)
            if (columns[i].name.compare(rowidName, Qt::CaseInsensitive) == 0) rowidAlias = i;
    }
    p.fields = std::make_shared<const Recordset::Fields>(std::move(columns), rowidAlias);
    p.fieldsKey = key;
    return p.fields;
}

int SqliteDatabase::run(const QString& sql, const std::vector<FieldValue>& params) {
    sqlite3_stmt* stmt = prepared(sql, false).stmt;
    StatementUse use(stmt);
    bind(stmt, params);
    const StatementDeadline::Armed bounded(deadline_);
    int rc;
    // Rows the statement returns are stepped through and dropped; only the change count is kept.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc);
    // sqlite3_changes gives the rows changed by the last INSERT, UPDATE or DELETE; updateRow and
    // deleteRow read 0 as a row that is gone.
    return sqlite3_changes(db_);
}

std::unique_ptr<Recordset>
SqliteDatabase::openRecordset(const QString& sql, const std::vector<FieldValue>& params, RecordsetKind kind) {
    // A read-only connection never takes the dynaset cache, so its recordsets stay read-only.
    Prepared& p = prepared(sql, kind == RecordsetKind::Dynaset && !readOnly_);
    StatementUse use(p.stmt);
    bind(p.stmt, params);
    const StatementDeadline::Armed bounded(deadline_);

    int rc = sqlite3_step(p.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc);
    std::shared_ptr<const Recordset::Fields> shape = fields(p);
    const bool withRowid = !p.table.isEmpty();
    const int first = withRowid ? 1 : 0;
    const int count = int(shape->columns.size());

    std::vector<std::vector<FieldValue>> rows;
    std::vector<std::int64_t> rowids;
    // All rows are read here, under one armed deadline, before the statement is reset on return.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(p.stmt)) {
        std::vector<FieldValue>& row = rows.emplace_back();
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.push_back(readValue(p.stmt, first + i, shape->types[i]));
        if (withRowid) rowids.push_back(sqlite3_column_int64(p.stmt, 0));
    }
    if (rc != SQLITE_DONE) fail(rc);
    // The connection is handed over only when there is a table; the Recordset also drops it if
    // rowids and rows differ in count.
    return std::make_unique<Recordset>(std::move(shape), std::move(rows), std::move(rowids),
                                       withRowid ? this : nullptr, p.table);
}

// Streams rows to the callback without keeping them; a false return stops the walk, and the
// statement is reset either way.
void SqliteDatabase::forEachRow(const QString& sql, const std::vector<FieldValue>& params,
                                const std::function<bool(const std::vector<FieldValue>& row)>& row) {
    Prepared& p = prepared(sql, false);
    StatementUse use(p.stmt);
    bind(p.stmt, params);
    // One vector is reused for every row, so the callback must copy whatever it keeps.
    std::vector<FieldValue> values;
    for (;;) {
        int rc;
        {
            // Each row is a step of its own: a long walk that keeps bringing rows is no endless query.
            const StatementDeadline::Armed bounded(deadline_);
            rc = sqlite3_step(p.stmt);
        }
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) fail(rc);
        const std::shared_ptr<const Recordset::Fields>& shape = fields(p);
        const int count = int(shape->columns.size());
        values.resize(std::size_t(count));
        for (int i = 0; i < count; ++i)
            values[std::size_t(i)] = readValue(p.stmt, i, shape->types[i]);
        if (!row(values)) return;
    }
}

int SqliteDatabase::execute(const QString& sql, const std::vector<FieldValue>& params) {
    return run(sql, params);
}

void SqliteDatabase::beginTransaction() {
    if (!sqlite3_get_autocommit(db_))
        throw DbError(dberr::Other, QStringLiteral("Une transaction est déjà ouverte sur '%1'.").arg(path()));
    // Taking the write lock at once: a deferred transaction that reads first and writes later can meet
    // another writer in a deadlock that the busy time-out does not wait out.
    execute(readOnly_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteDatabase::commit() {
    execute(QStringLiteral("COMMIT"));
}

void SqliteDatabase::rollback() {
    execute(QStringLiteral("ROLLBACK"));
}

void SqliteDatabase::updateRow(const QString& table, std::int64_t rowid, const std::vector<QString>& columns,
                               const std::vector<FieldValue>& values) {
    checkTableName(table);
    if (columns.empty()) return;
    QString sql;
    sql.reserve(64 + 24 * qsizetype(columns.size()));
    sql += QLatin1String("UPDATE ");
    appendQuoted(sql, table);
    sql += QLatin1String(" SET ");
    // Example: columns a and b give UPDATE "t" SET "a"=?,"b"=? WHERE rowid=?, with the rowid bound
    // last.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) sql += QLatin1Char(',');
        appendQuoted(sql, columns[i]);
        sql += QLatin1String("=?");
    }
    sql += QLatin1String(" WHERE rowid=?");
    std::vector<FieldValue> params;
    params.reserve(values.size() + 1);
    params.insert(params.end(), values.begin(), values.end());
    params.emplace_back(rowid);
    // No row changed means the row is gone from the table.
    if (run(sql, params) == 0)
        throw DbError(dberr::RecordDeleted, QStringLiteral("Enregistrement supprimé."));
}

std::int64_t SqliteDatabase::insertRow(const QString& table, const std::vector<QString>& columns,
                                       const std::vector<FieldValue>& values) {
    checkTableName(table);
    QString sql;
    sql.reserve(64 + 28 * qsizetype(columns.size()));
    sql += QLatin1String("INSERT INTO ");
    appendQuoted(sql, table);
    // With nothing set, the row takes every default of the table.
    if (columns.empty()) {
        sql += QLatin1String(" DEFAULT VALUES");
    } else {
        sql += QLatin1String(" (");
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i) sql += QLatin1Char(',');
            appendQuoted(sql, columns[i]);
        }
        sql += QLatin1String(") VALUES (?");
        // One placeholder per column: three columns give (?,?,?), and bind checks the values
        // against them.
        for (std::size_t i = 1; i < columns.size(); ++i)
            sql += QLatin1String(",?");
        sql += QLatin1Char(')');
    }
    run(sql, values);
    // The row just inserted: inserts made by triggers on the table do not change this value once
    // they end.
    return sqlite3_last_insert_rowid(db_);
}

void SqliteDatabase::deleteRow(const QString& table, std::int64_t rowid) {
    checkTableName(table);
    QString sql = QStringLiteral("DELETE FROM ");
    appendQuoted(sql, table);
    sql += QLatin1String(" WHERE rowid=?");
    // Zero rows deleted means the row was already gone.
    if (run(sql, {FieldValue(rowid)}) == 0)
        throw DbError(dberr::RecordDeleted, QStringLiteral("Enregistrement supprimé."));
}

} // namespace tavorin

#include "store/SqliteDatabase.h"

#include "store/ColumnType.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "store/SqliteError.h"
#include "store/SqliteValues.h"

#include <sqlite3.h>

namespace tavorin {

namespace {

// Distinct texts beyond this (a caller pasting values into its SQL) would grow the cache without end.
constexpr qsizetype kMaxCachedStatements = 256;

bool onlyBlanksAndSemicolons(const char* tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ';' && !QChar::isSpace(uchar(*tail))) return false;
    return true;
}

QString columnName(sqlite3_stmt* stmt, int column) { return QString::fromUtf8(sqlite3_column_name(stmt, column)); }

void checkTableName(const QString& table) {
    if (!isIdentifier(table)) throw DbError(dberr::Other, QStringLiteral("Nom de table non valide : %1").arg(table));
}

} // namespace

// Resets a cached statement when its use ends, so it holds no lock and no bound value in the cache.
class SqliteDatabase::StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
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
    dropStatements();
    sqlite3_close_v2(db_); // rolls back a transaction left open
}

void SqliteDatabase::dropStatements() {
    for (sqlite3_stmt* stmt : std::as_const(statements_)) sqlite3_finalize(stmt);
    statements_.clear();
    dynasets_.clear();
}

void SqliteDatabase::fail(int resultCode) const { throw sqliteError(db_, resultCode, path()); }

sqlite3_stmt* SqliteDatabase::prepare(const QString& sql, const std::vector<FieldValue>& params) {
    sqlite3_stmt* stmt = statements_.value(sql);
    if (!stmt) {
        if (statements_.size() >= kMaxCachedStatements) dropStatements();
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()) + 1, &stmt, &tail);
        if (rc != SQLITE_OK) fail(rc);
        if (!stmt)
            throw DbError(3129, QStringLiteral("Instruction SQL non valide ; 'DELETE', 'INSERT', 'PROCEDURE', "
                                               "'SELECT' ou 'UPDATE' attendu."));
        // A second statement after the first would otherwise be dropped without a word.
        if (!onlyBlanksAndSemicolons(tail)) {
            sqlite3_finalize(stmt);
            throw DbError(3142, QStringLiteral("Caractères trouvés après la fin de l'instruction SQL."));
        }
        statements_.insert(sql, stmt);
    }
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(params.size()))
        throw DbError(dberr::Other, QStringLiteral("Nombre de paramètres incorrect : %1 attendu(s), %2 fourni(s).")
                                        .arg(expected)
                                        .arg(params.size()));
    for (int i = 0; i < expected; ++i) {
        const int rc = bindValue(stmt, i + 1, params[i]);
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(stmt);
            fail(rc);
        }
    }
    return stmt;
}

int SqliteDatabase::run(sqlite3_stmt* stmt) {
    StatementUse use(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc);
    return sqlite3_changes(db_);
}

const std::optional<DynasetQuery>& SqliteDatabase::dynasetFor(const QString& sql) {
    auto it = dynasets_.find(sql);
    if (it == dynasets_.end()) it = dynasets_.insert(sql, dynasetQuery(sql));
    return *it;
}

std::unique_ptr<Recordset> SqliteDatabase::openRecordset(const QString& sql, const std::vector<FieldValue>& params,
                                                         RecordsetKind kind) {
    // Copied: preparing may empty the caches.
    const std::optional<DynasetQuery> dynaset =
        kind == RecordsetKind::Dynaset && !readOnly_ ? dynasetFor(sql) : std::nullopt;
    sqlite3_stmt* stmt = prepare(dynaset ? dynaset->sqlWithRowid : sql, params);
    StatementUse use(stmt);

    const int first = dynaset ? 1 : 0; // the rowid, when asked for, comes first
    const int count = sqlite3_column_count(stmt);
    std::vector<Recordset::Column> columns;
    std::vector<ColumnType> types;
    columns.reserve(count - first);
    types.reserve(count - first);
    for (int i = first; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(stmt, i);
        Recordset::Column column{columnName(stmt, i), QString::fromUtf8(declared ? declared : "").toUpper()};
        types.push_back(columnType(column.declaredType));
        columns.push_back(std::move(column));
    }

    std::vector<std::vector<FieldValue>> rows;
    std::vector<std::int64_t> rowids;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<FieldValue>& row = rows.emplace_back();
        row.reserve(columns.size());
        for (int i = first; i < count; ++i) row.push_back(readValue(stmt, i, types[i - first]));
        if (dynaset) rowids.push_back(sqlite3_column_int64(stmt, 0));
    }
    if (rc != SQLITE_DONE) fail(rc);

    // SQLite names the rowid after the INTEGER PRIMARY KEY column that stands for it, if there is one.
    int rowidAlias = -1;
    if (dynaset) {
        const QString rowidName = columnName(stmt, 0);
        for (int i = 0; i < int(columns.size()) && rowidAlias < 0; ++i)
            if (columns[i].name.compare(rowidName, Qt::CaseInsensitive) == 0) rowidAlias = i;
    }
    return std::make_unique<Recordset>(std::move(columns), std::move(rows), std::move(rowids),
                                       dynaset ? this : nullptr, dynaset ? dynaset->table : QString(), rowidAlias);
}

int SqliteDatabase::execute(const QString& sql, const std::vector<FieldValue>& params) {
    return run(prepare(sql, params));
}

void SqliteDatabase::beginTransaction() {
    if (!sqlite3_get_autocommit(db_))
        throw DbError(dberr::Other, QStringLiteral("Une transaction est déjà ouverte sur '%1'.").arg(path()));
    // Taking the write lock at once: a deferred transaction that reads first and writes later can meet
    // another writer in a deadlock that the busy time-out does not wait out.
    execute(readOnly_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteDatabase::commit() { execute(QStringLiteral("COMMIT")); }

void SqliteDatabase::rollback() { execute(QStringLiteral("ROLLBACK")); }

void SqliteDatabase::updateRow(const QString& table, std::int64_t rowid, const std::vector<QString>& columns,
                               const std::vector<FieldValue>& values) {
    checkTableName(table);
    if (columns.empty()) return;
    QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) sql += QLatin1Char(',');
        sql += quoteIdentifier(columns[i]) + QStringLiteral("=?");
    }
    sql += QStringLiteral(" WHERE rowid=?");
    std::vector<FieldValue> params = values;
    params.emplace_back(rowid);
    if (run(prepare(sql, params)) == 0)
        throw DbError(dberr::RecordDeleted, QStringLiteral("Enregistrement supprimé."));
}

std::int64_t SqliteDatabase::insertRow(const QString& table, const std::vector<QString>& columns,
                                       const std::vector<FieldValue>& values) {
    checkTableName(table);
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    if (columns.empty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QString names, marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i) {
                names += QLatin1Char(',');
                marks += QLatin1Char(',');
            }
            names += quoteIdentifier(columns[i]);
            marks += QLatin1Char('?');
        }
        sql += QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    }
    run(prepare(sql, values));
    return sqlite3_last_insert_rowid(db_);
}

void SqliteDatabase::deleteRow(const QString& table, std::int64_t rowid) {
    checkTableName(table);
    if (run(prepare(QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE rowid=?"),
                    {FieldValue(rowid)})) == 0)
        throw DbError(dberr::RecordDeleted, QStringLiteral("Enregistrement supprimé."));
}

} // namespace tavorin

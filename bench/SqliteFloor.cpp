/*
 * Wraps a SQLite connection and its prepared statements for direct use. SqliteFloor opens the
 * database at construction and closes it at destruction; a Statement is prepared against a floor
 * and finalized when it leaves scope, so statements must not outlive their floor. Every SQLite
 * result code passes through check, which throws std::runtime_error for anything but SQLITE_OK,
 * SQLITE_DONE or SQLITE_ROW. run combines the two: it prepares, binds texts at positions 1, 2, …,
 * steps to the end and counts rows.
 */
#include "SqliteFloor.h"

#include <stdexcept>

namespace tavorin::bench {

SqliteFloor::SqliteFloor(const QString& path) {
    const int rc = sqlite3_open(path.toUtf8().constData(), &db_);
    check(rc);
}

SqliteFloor::~SqliteFloor() {
    sqlite3_close(db_);
}

void SqliteFloor::check(int rc) const {
    // SQLITE_ROW and SQLITE_DONE count as success because step returns them on normal progress.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "sqlite");
}

int SqliteFloor::run(const char* sql, std::initializer_list<QString> texts) {
    Statement statement(*this, sql);
    int position = 0;
    for (const QString& text : texts)
        statement.bind(++position, text);
    int rows = 0;
    // Each SQLITE_ROW adds one; SQLITE_DONE ends the loop, so a statement without results returns
    // 0.
    while (statement.step())
        ++rows;
    return rows;
}

Statement::Statement(SqliteFloor& floor, const char* sql) : floor_(floor) {
    floor_.check(sqlite3_prepare_v2(floor_.db(), sql, -1, &stmt_, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::bind(int position, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `utf8` is destroyed when
    // this returns.
    floor_.check(sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bind(int position, std::int64_t value) {
    floor_.check(sqlite3_bind_int64(stmt_, position, value));
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    floor_.check(rc);
    return rc == SQLITE_ROW;
}

void Statement::reset() {
    // Needed before the next step of the same statement; bound values stay in place until bound
    // again.
    sqlite3_reset(stmt_);
}

} // namespace tavorin::bench

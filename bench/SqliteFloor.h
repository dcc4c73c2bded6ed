#pragma once

#include <sqlite3.h>

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace tavorin::bench {

// The floors' direct line to SQLite: a connection and statements with bound values, nothing else.
class SqliteFloor {
public:
    explicit SqliteFloor(const QString& path);
    ~SqliteFloor();
    SqliteFloor(const SqliteFloor&) = delete;
    SqliteFloor& operator=(const SqliteFloor&) = delete;

    sqlite3* db() const { return db_; }
    // Runs a statement to its end with the given texts bound in order; returns the rows it gave.
    int run(const char* sql, std::initializer_list<QString> texts = {});
    // Throws std::runtime_error with the connection's message unless `rc` is a success.
    void check(int rc) const;

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement, finalized at the end of its scope.
class Statement {
public:
    Statement(SqliteFloor& floor, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    void bind(int position, const QString& text);
    void bind(int position, std::int64_t value);
    // Steps once: true while it gives a row.
    bool step();
    void reset();

private:
    SqliteFloor& floor_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace tavorin::bench

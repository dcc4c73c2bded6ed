#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tavorin {

// The rows of one statement, as text; a null cell is an empty optional.
struct PgRows {
    std::vector<std::vector<std::optional<QString>>> rows;
};

// One statement with its text parameters ($1, $2...).
struct PgStatement {
    QString sql;
    QStringList params;
};

// One connection to the central PostgreSQL database through libpq. The URL is libpq's
// ("postgresql://user:password@host:port/db?sslmode=verify-full&sslrootcert=..."), so TLS is what the
// URL asks for. Errors come back as values; nothing throws.
//
// Two ways in: `open` connects and waits (the commands, at most `connect_timeout`, 5 s unless the URL
// says otherwise); `start` only begins, for a caller that drives each step on its event loop
// (`continueConnect`, `send`, `flush`, `consume`, `collect`: none of them waits on the server).
class PgConnection {
public:
    static std::unique_ptr<PgConnection> open(const QString& url, QString* error);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement with text parameters ($1, $2...). None on failure, with `error` set.
    std::optional<PgRows> exec(const QString& sql, const QStringList& params = {}, QString* error = nullptr);
    // A statement whose rows do not matter: false on failure, with `error` set.
    bool run(const QString& sql, const QStringList& params = {}, QString* error = nullptr);

    // The socket that LISTEN waits on, and the channels that were notified since the last call (after
    // reading what arrived on the socket). False in `alive` when the connection broke.
    int socket() const;
    QStringList takeNotifications(bool* alive);
    bool ok() const;
    QString lastError() const;

    // --- Step by step, for the board's session ---

    // Begins connecting with the board's bounds on the session (statement and lock time-outs, TCP
    // keepalives, connect time-out; the URL's own values win). None only when libpq cannot be loaded or
    // has no memory, with `error` set; a connection that could not even begin (a URL libpq refuses, a
    // network that is down) is returned all the same, so that its settings can be judged first, and
    // says so with startFailed() and lastError().
    static std::unique_ptr<PgConnection> start(const QString& url, QString* error);
    bool startFailed() const;
    // Where the connection stands after the socket was ready as last asked.
    enum class Step { WaitRead, WaitWrite, Connected, Failed };
    Step continueConnect();
    // The value in effect of a connection keyword ("connect_timeout", "keepalives_idle", ...).
    QString setting(const char* keyword) const;
    // Sends a statement without waiting; false when it could not be queued, with `error` set.
    bool send(const PgStatement& statement, QString* error);
    // Sends what libpq still holds: 0 when all is sent, 1 when the socket must become writable
    // again, -1 when the connection broke.
    int flush();
    // Reads what arrived on the socket; false when the connection broke.
    bool consume();
    // The channels notified in what was read so far.
    QStringList notifications();
    // Takes in the results that have arrived; true once the statement is over, its outcome then in
    // `takeResult`.
    bool collect();
    std::optional<PgRows> takeResult(QString* error);

private:
    explicit PgConnection(pg_conn* conn) : conn_(conn) {}
    pg_conn* conn_;
    pg_result* held_ = nullptr; // the statement's result while the end of its answer is awaited
    QString heldError_;
};

// Runs `body` inside BEGIN ... COMMIT; a false body, or a failed statement, rolls back.
template <typename Body>
bool inTransaction(PgConnection& db, const QString& begin, QString* error, Body&& body) {
    if (!db.run(begin, {}, error)) return false;
    if (!body()) {
        db.run(QStringLiteral("ROLLBACK"));
        return false;
    }
    return db.run(QStringLiteral("COMMIT"), {}, error);
}

} // namespace tavorin

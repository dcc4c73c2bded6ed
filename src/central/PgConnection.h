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

// One connection to the central PostgreSQL database through libpq. The URL is libpq's
// ("postgresql://user:password@host:port/db?sslmode=verify-full&sslrootcert=..."), so TLS is what the
// URL asks for. A connection that cannot be made waits at most `connect_timeout` (5 s unless the URL
// says otherwise). Errors come back as values; nothing throws.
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

private:
    explicit PgConnection(pg_conn* conn) : conn_(conn) {}
    pg_conn* conn_;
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

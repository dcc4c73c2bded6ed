#include "central/PgConnection.h"

#include <libpq-fe.h>

#include <utility>

namespace tavorin {

namespace {

QString trimmedMessage(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

// The server's notices ("already exists, skipping") are no failure and no business of the staff.
void ignoreNotices(pg_conn* conn) {
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
}

// The session options the URL (or PGOPTIONS) gives, to be kept after ours: for the server the last
// "-c name=value" of a name wins.
QByteArray optionsOf(const QByteArray& url) {
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(url.constData(), &error);
    PQfreemem(error);
    QByteArray options;
    for (PQconninfoOption* o = parsed; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, "options") == 0 && o->val) options = o->val;
    PQconninfoFree(parsed);
    if (options.isEmpty()) options = qgetenv("PGOPTIONS");
    return options;
}

PgRows rowsOf(const pg_result* result) {
    PgRows rows;
    const int n = PQntuples(result);
    const int columns = PQnfields(result);
    rows.rows.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        std::vector<std::optional<QString>> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(PQgetisnull(result, r, c)
                              ? std::nullopt
                              : std::optional(QString::fromUtf8(PQgetvalue(result, r, c))));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

bool succeeded(const pg_result* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

} // namespace

std::unique_ptr<PgConnection> PgConnection::open(const QString& url, QString* error) {
    // The URL's own connect_timeout, when given, wins over ours: later keywords override earlier ones.
    const QByteArray dbname = url.toUtf8();
    const char* keywords[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {"5", dbname.constData(), nullptr};
    pg_conn* conn = PQconnectdbParams(keywords, values, 1);
    if (!conn) {
        if (error) *error = QStringLiteral("mémoire insuffisante pour la connexion");
        return nullptr;
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        if (error) *error = trimmedMessage(PQerrorMessage(conn));
        PQfinish(conn);
        return nullptr;
    }
    ignoreNotices(conn);
    return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

std::unique_ptr<PgConnection> PgConnection::start(const QString& url, QString* error) {
    // A statement or a lock that holds the session is cancelled by the server; a peer that vanished
    // without a word (cable, power) is noticed by the keepalives within 10 + 3 x 5 s, and data it never
    // acknowledges within 25 s breaks the connection. The values before "dbname" are defaults that the
    // URL's own override; "options" after it already holds the URL's options behind ours.
    const QByteArray dbname = url.toUtf8();
    QByteArray options = "-c statement_timeout=5000 -c lock_timeout=2000";
    const QByteArray own = optionsOf(dbname);
    if (!own.isEmpty()) options += ' ' + own;
    const std::pair<const char*, const char*> parameters[] = {
        {"fallback_application_name", "tavorin board"}, // the boards' sessions among the server's
        {"connect_timeout", "5"},
        {"keepalives", "1"},
        {"keepalives_idle", "10"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "3"},
        {"tcp_user_timeout", "25000"},
        {"dbname", dbname.constData()},
        {"options", options.constData()},
    };
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : parameters) {
        keywords.push_back(keyword);
        values.push_back(value);
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* conn = PQconnectStartParams(keywords.data(), values.data(), 1);
    if (!conn) {
        if (error) *error = QStringLiteral("mémoire insuffisante pour la connexion");
        return nullptr;
    }
    if (PQstatus(conn) == CONNECTION_BAD) {
        if (error) *error = trimmedMessage(PQerrorMessage(conn));
        PQfinish(conn);
        return nullptr;
    }
    ignoreNotices(conn);
    return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

PgConnection::~PgConnection() {
    PQclear(held_);
    PQfinish(conn_);
}

std::optional<PgRows> PgConnection::exec(const QString& sql, const QStringList& params, QString* error) {
    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(params.size()));
    std::vector<const char*> values;
    for (const QString& p : params) {
        bytes.push_back(p.toUtf8());
        values.push_back(bytes.back().constData());
    }
    pg_result* result = PQexecParams(conn_, sql.toUtf8().constData(), int(values.size()), nullptr,
                                     values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
    if (!succeeded(result)) {
        if (error) {
            const char* message = PQresultErrorMessage(result);
            *error = trimmedMessage(message && *message ? message : PQerrorMessage(conn_));
        }
        PQclear(result);
        return std::nullopt;
    }
    PgRows rows = rowsOf(result);
    PQclear(result);
    return rows;
}

bool PgConnection::run(const QString& sql, const QStringList& params, QString* error) {
    return exec(sql, params, error).has_value();
}

int PgConnection::socket() const {
    return PQsocket(conn_);
}

QStringList PgConnection::takeNotifications(bool* alive) {
    *alive = consume();
    return notifications();
}

QStringList PgConnection::notifications() {
    QStringList channels;
    while (PGnotify* n = PQnotifies(conn_)) {
        channels << QString::fromUtf8(n->relname);
        PQfreemem(n);
    }
    return channels;
}

bool PgConnection::ok() const {
    return PQstatus(conn_) == CONNECTION_OK;
}

QString PgConnection::lastError() const {
    return trimmedMessage(PQerrorMessage(conn_));
}

PgConnection::Step PgConnection::continueConnect() {
    switch (PQconnectPoll(conn_)) {
    case PGRES_POLLING_READING:
        return Step::WaitRead;
    case PGRES_POLLING_WRITING:
        return Step::WaitWrite;
    case PGRES_POLLING_OK:
        // From now on a statement is queued without waiting for the socket to take it.
        return PQsetnonblocking(conn_, 1) == 0 ? Step::Connected : Step::Failed;
    default:
        return Step::Failed;
    }
}

QString PgConnection::setting(const char* keyword) const {
    QString value;
    PQconninfoOption* options = PQconninfo(conn_);
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0 && o->val) value = QString::fromUtf8(o->val);
    PQconninfoFree(options);
    return value;
}

bool PgConnection::send(const PgStatement& statement, QString* error) {
    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(statement.params.size()));
    std::vector<const char*> values;
    for (const QString& p : statement.params) {
        bytes.push_back(p.toUtf8());
        values.push_back(bytes.back().constData());
    }
    PQclear(std::exchange(held_, nullptr));
    heldError_.clear();
    if (PQsendQueryParams(conn_, statement.sql.toUtf8().constData(), int(values.size()), nullptr,
                          values.empty() ? nullptr : values.data(), nullptr, nullptr, 0) == 1)
        return true;
    if (error) *error = lastError();
    return false;
}

int PgConnection::flush() {
    return PQflush(conn_);
}

bool PgConnection::consume() {
    return PQconsumeInput(conn_) == 1 && PQstatus(conn_) == CONNECTION_OK;
}

bool PgConnection::collect() {
    // PQgetResult waits while libpq is busy: it is called only when the answer so far is complete.
    while (!PQisBusy(conn_)) {
        pg_result* result = PQgetResult(conn_);
        if (!result) return true;
        if (!heldError_.isEmpty()) {
            PQclear(result);
        } else if (!succeeded(result)) {
            const char* message = PQresultErrorMessage(result);
            heldError_ = trimmedMessage(message && *message ? message : PQerrorMessage(conn_));
            if (heldError_.isEmpty()) heldError_ = QStringLiteral("réponse illisible");
            PQclear(result);
            PQclear(std::exchange(held_, nullptr));
        } else {
            PQclear(std::exchange(held_, result));
        }
    }
    return false;
}

std::optional<PgRows> PgConnection::takeResult(QString* error) {
    pg_result* result = std::exchange(held_, nullptr);
    const QString failure = std::exchange(heldError_, QString());
    if (!result) {
        if (error) *error = failure.isEmpty() ? QStringLiteral("aucune réponse") : failure;
        return std::nullopt;
    }
    PgRows rows = rowsOf(result);
    PQclear(result);
    return rows;
}

} // namespace tavorin

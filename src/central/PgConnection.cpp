#include "central/PgConnection.h"

#include <libpq-fe.h>

namespace tavorin {

namespace {

QString trimmedMessage(const char* text) {
    return QString::fromUtf8(text).trimmed();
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
    // The server's notices ("already exists, skipping") are no failure and no business of the staff.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

PgConnection::~PgConnection() {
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
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        if (error) {
            const char* message = PQresultErrorMessage(result);
            *error = trimmedMessage(message && *message ? message : PQerrorMessage(conn_));
        }
        PQclear(result);
        return std::nullopt;
    }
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
    QStringList channels;
    *alive = PQconsumeInput(conn_) == 1 && PQstatus(conn_) == CONNECTION_OK;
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

} // namespace tavorin

#include "central/PgConnection.h"

#include "central/PqLibrary.h"

#include <utility>

namespace tavorin {

namespace {

const PqLibrary& pq() {
    return pqLibrary();
}

QString trimmedMessage(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

// The server's notices ("already exists, skipping") are no failure and no business of the staff.
void ignoreNotices(pg_conn* conn) {
    pq().setNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
}

// The session options the URL (or PGOPTIONS) gives, to be kept after ours: for the server the last
// "-c name=value" of a name wins.
QByteArray optionsOf(const QByteArray& url) {
    char* error = nullptr;
    PQconninfoOption* parsed = pq().conninfoParse(url.constData(), &error);
    pq().freemem(error);
    QByteArray options;
    for (PQconninfoOption* o = parsed; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, "options") == 0 && o->val) options = o->val;
    pq().conninfoFree(parsed);
    if (options.isEmpty()) options = qgetenv("PGOPTIONS");
    return options;
}

PgRows rowsOf(const pg_result* result) {
    PgRows rows;
    const int n = pq().ntuples(result);
    const int columns = pq().nfields(result);
    rows.rows.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        std::vector<std::optional<QString>> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(pq().getisnull(result, r, c)
                              ? std::nullopt
                              : std::optional(QString::fromUtf8(pq().getvalue(result, r, c))));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

bool succeeded(const pg_result* result) {
    const ExecStatusType status = pq().resultStatus(result);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

} // namespace

std::unique_ptr<PgConnection> PgConnection::open(const QString& url, QString* error) {
    if (!pq().loaded()) {
        if (error) *error = pq().error;
        return nullptr;
    }
    // The URL's own connect_timeout, when given, wins over ours: later keywords override earlier ones.
    const QByteArray dbname = url.toUtf8();
    const char* keywords[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {"5", dbname.constData(), nullptr};
    pg_conn* conn = pq().connectdbParams(keywords, values, 1);
    if (!conn) {
        if (error) *error = QStringLiteral("mémoire insuffisante pour la connexion");
        return nullptr;
    }
    if (pq().status(conn) != CONNECTION_OK) {
        if (error) *error = trimmedMessage(pq().errorMessage(conn));
        pq().finish(conn);
        return nullptr;
    }
    ignoreNotices(conn);
    return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

std::unique_ptr<PgConnection> PgConnection::start(const QString& url, QString* error) {
    if (!pq().loaded()) {
        if (error) *error = pq().error;
        return nullptr;
    }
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
    pg_conn* conn = pq().connectStartParams(keywords.data(), values.data(), 1);
    if (!conn) {
        if (error) *error = QStringLiteral("mémoire insuffisante pour la connexion");
        return nullptr;
    }
    ignoreNotices(conn);
    return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

bool PgConnection::startFailed() const {
    return pq().status(conn_) == CONNECTION_BAD;
}

PgConnection::~PgConnection() {
    pq().clear(held_);
    pq().finish(conn_);
}

std::optional<PgRows> PgConnection::exec(const QString& sql, const QStringList& params, QString* error) {
    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(params.size()));
    std::vector<const char*> values;
    for (const QString& p : params) {
        bytes.push_back(p.toUtf8());
        values.push_back(bytes.back().constData());
    }
    pg_result* result = pq().execParams(conn_, sql.toUtf8().constData(), int(values.size()), nullptr,
                                     values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
    if (!succeeded(result)) {
        if (error) {
            const char* message = pq().resultErrorMessage(result);
            *error = trimmedMessage(message && *message ? message : pq().errorMessage(conn_));
        }
        pq().clear(result);
        return std::nullopt;
    }
    PgRows rows = rowsOf(result);
    pq().clear(result);
    return rows;
}

bool PgConnection::run(const QString& sql, const QStringList& params, QString* error) {
    return exec(sql, params, error).has_value();
}

int PgConnection::socket() const {
    return pq().socket(conn_);
}

QStringList PgConnection::takeNotifications(bool* alive) {
    *alive = consume();
    return notifications();
}

QStringList PgConnection::notifications() {
    QStringList channels;
    while (PGnotify* n = pq().notifies(conn_)) {
        channels << QString::fromUtf8(n->relname);
        pq().freemem(n);
    }
    return channels;
}

bool PgConnection::ok() const {
    return pq().status(conn_) == CONNECTION_OK;
}

QString PgConnection::lastError() const {
    return trimmedMessage(pq().errorMessage(conn_));
}

PgConnection::Step PgConnection::continueConnect() {
    switch (pq().connectPoll(conn_)) {
    case PGRES_POLLING_READING:
        return Step::WaitRead;
    case PGRES_POLLING_WRITING:
        return Step::WaitWrite;
    case PGRES_POLLING_OK:
        // From now on a statement is queued without waiting for the socket to take it.
        return pq().setnonblocking(conn_, 1) == 0 ? Step::Connected : Step::Failed;
    default:
        return Step::Failed;
    }
}

QString PgConnection::setting(const char* keyword) const {
    QString value;
    PQconninfoOption* options = pq().conninfo(conn_);
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0 && o->val) value = QString::fromUtf8(o->val);
    pq().conninfoFree(options);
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
    pq().clear(std::exchange(held_, nullptr));
    heldError_.clear();
    if (pq().sendQueryParams(conn_, statement.sql.toUtf8().constData(), int(values.size()), nullptr,
                          values.empty() ? nullptr : values.data(), nullptr, nullptr, 0) == 1)
        return true;
    if (error) *error = lastError();
    return false;
}

int PgConnection::flush() {
    return pq().flush(conn_);
}

bool PgConnection::consume() {
    return pq().consumeInput(conn_) == 1 && pq().status(conn_) == CONNECTION_OK;
}

bool PgConnection::collect() {
    // PQgetResult waits while libpq is busy: it is called only when the answer so far is complete.
    while (!pq().isBusy(conn_)) {
        pg_result* result = pq().getResult(conn_);
        if (!result) return true;
        if (!heldError_.isEmpty()) {
            pq().clear(result);
        } else if (!succeeded(result)) {
            const char* message = pq().resultErrorMessage(result);
            heldError_ = trimmedMessage(message && *message ? message : pq().errorMessage(conn_));
            if (heldError_.isEmpty()) heldError_ = QStringLiteral("réponse illisible");
            pq().clear(result);
            pq().clear(std::exchange(held_, nullptr));
        } else {
            pq().clear(std::exchange(held_, result));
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
    pq().clear(result);
    return rows;
}

} // namespace tavorin

#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tavorin::test {

// A throw-away PostgreSQL 15 cluster for the tests that need a real server: initdb and pg_ctl from
// Debian's package in a temporary folder, listening on 127.0.0.1 on a free port, with TLS (a
// self-signed certificate for 127.0.0.1) and a password. Run as root (CI), the cluster belongs to the
// unprivileged user "nobody". When it cannot start, `skipReason()` says why.
class PgServer {
public:
    // The one cluster of the test program, started at the first call.
    static PgServer& shared();
    ~PgServer();

    bool running() const { return reason_.isEmpty(); }
    const QString& skipReason() const { return reason_; }

    static constexpr const char* kUser = "tavorin";
    static constexpr const char* kPassword = "s3cret-pw";

    // A new empty database and its URL; `options` are added to the query ("sslmode=disable" when empty).
    QString newDatabase(const QString& options = {});
    QString url(const QString& database, const QString& options = {},
                const QString& password = kPassword) const;
    int port() const { return port_; }
    QString dataDirectory() const { return dir_.filePath(QStringLiteral("data")); }
    // The server's main process (postmaster.pid), 0 when not running.
    int postmasterPid() const;
    // The server's certificate (its own authority), and one of an authority it was not signed by.
    QString serverCertificate() const { return dir_.filePath(QStringLiteral("server.crt")); }
    QString foreignCertificate() const { return dir_.filePath(QStringLiteral("foreign.crt")); }

    // Stops the server at once (as a crash would) and starts it again on the same port.
    bool stop();
    bool start();

private:
    PgServer();
    bool run(const QStringList& command, bool asOwner = true);
    void watchForCrash();

    QTemporaryDir dir_;
    QString bin_ = QStringLiteral("/usr/lib/postgresql/15/bin/");
    QString reason_;
    int port_ = 0;
    bool asNobody_ = false;
    int databases_ = 0;
    QString output_;
};

} // namespace tavorin::test

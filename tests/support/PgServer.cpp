/*
 * Sets up one PostgreSQL cluster for the whole test program, made at the first `shared()` call.
 * The constructor runs its steps in order and stops at the first failure, leaving `reason_` set so
 * `running()` is false: password file, two certificates, folder rights, handing the folder to
 * nobody when root, initdb, port, start. `run` executes each external command and keeps its merged
 * output in `output_`, which the failure reasons quote. `start` and `stop` reuse the same port and
 * folder. A detached shell watcher cleans up if the process dies without destructors.
 */
#include "support/PgServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavorin::test {

namespace {

// A port nobody listens on now: bound and released at once.
int freePort() {
    // Binding to port 0 on loopback lets the kernel pick an unused port, and getsockname reads it
    // back. Any failure returns 0.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

} // namespace

PgServer& PgServer::shared() {
    // This is a function-local static, so it is built on first use and destroyed at normal exit,
    // where the destructor stops the server.
    static PgServer server;
    return server;
}

bool PgServer::run(const QStringList& command, bool asOwner) {
    QStringList args = command;
    QString program = args.takeFirst();
    // The server's programs refuse to run as root. Owner commands then go through runuser, for
    // example "runuser -u nobody -- pg_ctl -D … start".
    if (asOwner && asNobody_) {
        args =
            QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Each command gets at most sixty seconds. A timeout, a crash or a non-zero exit all count as
    // failure.
    const bool finished = p.waitForFinished(60000);
    output_ = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // When a program could not even start, there is no output, so Qt's error text is used
        // instead.
        if (output_.isEmpty()) output_ = p.errorString();
        // The full command line is put in front, so a skip reason shows what was run.
        output_ = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") + output_;
        return false;
    }
    return true;
}

PgServer::PgServer() {
    // Another installation of the server's programs, for a machine that keeps them elsewhere.
    if (qEnvironmentVariableIsSet("TAVORIN_PG_BIN"))
        bin_ = qEnvironmentVariable("TAVORIN_PG_BIN") + QLatin1Char('/');
    // Without initdb, the constructor returns at once: no folder content is made, no server runs,
    // and `port_` stays 0.
    if (!QFileInfo(bin_ + QStringLiteral("initdb")).isExecutable()) {
        reason_ =
            QStringLiteral("PostgreSQL 15 is not installed (%1initdb): scripts/install-packages").arg(bin_);
        return;
    }
    // An effective user id of 0 means root.
    asNobody_ = ::geteuid() == 0;
    const QString data = dir_.filePath(QStringLiteral("data"));
    const QString pw = dir_.filePath(QStringLiteral("pw"));
    QFile pwFile(pw);
    // `write` returns -1 on failure, which counts the same as a file that could not be opened.
    if (!pwFile.open(QIODevice::WriteOnly) || pwFile.write(kPassword) < 0) {
        reason_ = QStringLiteral("cannot write the password file");
        return;
    }
    pwFile.close();
    // The server's certificate for 127.0.0.1, self-signed; and another that never signed it.
    for (const char* name : {"server", "foreign"})
        if (!run({QStringLiteral("openssl"), QStringLiteral("req"), QStringLiteral("-x509"),
                  QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                  QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                  QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                  QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                  QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                  dir_.filePath(QLatin1String(name) + QStringLiteral(".key")), QStringLiteral("-out"),
                  dir_.filePath(QLatin1String(name) + QStringLiteral(".crt"))},
                 false)) {
            reason_ = QStringLiteral("cannot make a test certificate: ") + output_;
            return;
        }
    // PostgreSQL refuses a key file that group or others can read, so only the owner keeps access.
    QFile::setPermissions(dir_.filePath(QStringLiteral("server.key")), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                           QFile::ExeGroup);
    // The recursive chown also covers the password file, the keys and the data folder that initdb
    // will fill, so the server running as nobody can read them.
    if (asNobody_ &&
        !run({QStringLiteral("chown"), QStringLiteral("-R"), QStringLiteral("nobody"), dir_.path()}, false)) {
        reason_ = QStringLiteral("cannot give the cluster's folder to nobody: ") + output_;
        return;
    }
    // The superuser gets the password from the file. TCP logins must use scram, while the local
    // socket is trusted.
    if (!run({bin_ + QStringLiteral("initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"),
              QLatin1String(kUser), QStringLiteral("--pwfile=") + pw,
              QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--auth-local=trust"),
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
              QStringLiteral("--no-sync")})) {
        reason_ = QStringLiteral("initdb failed: ") + output_;
        return;
    }
    // The port is picked once, so a later `stop` and `start` bring the server back on the same
    // port that the URLs already carry.
    port_ = freePort();
    if (!start()) {
        reason_ = QStringLiteral("the test server did not start: ") + output_;
        return;
    }
    // The watcher starts only after the server is running, so a failed setup leaves nothing to
    // watch.
    watchForCrash();
}

// A test program that crashes never runs its destructors: a watcher stops the cluster and removes its
// folder once this process is gone, so no server outlives the tests.
void PgServer::watchForCrash() {
    // In the script, $2 is pg_ctl and $3 is the temporary folder. The same runuser prefix is used
    // when root.
    const QString stop = (asNobody_ ? QStringLiteral("runuser -u nobody -- ") : QString()) +
                         QStringLiteral("\"$2\"") + QStringLiteral(" -D \"$3/data\" -m immediate -w stop");
    QProcess watcher;
    watcher.setProgram(QStringLiteral("sh"));
    // The script polls this process's pid with kill -0 each second. Paths are passed as positional
    // arguments, with $0 set to "pg-watch", rather than spliced into the script text.
    watcher.setArguments({QStringLiteral("-c"),
                          QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 1; done; ") + stop +
                              QStringLiteral("; rm -rf \"$3\""),
                          QStringLiteral("pg-watch"), QString::number(::getpid()),
                          bin_ + QStringLiteral("pg_ctl"), dir_.path()});
    watcher.setStandardInputFile(QProcess::nullDevice());
    watcher.setStandardOutputFile(QProcess::nullDevice());
    watcher.setStandardErrorFile(QProcess::nullDevice());
    // Started detached, the watcher outlives this process. Its standard streams go to the null
    // device, so it holds none of the test program's pipes.
    watcher.startDetached();
}

PgServer::~PgServer() {
    // When setup failed, there is nothing to stop.
    if (running()) stop();
}

bool PgServer::start() {
    // The Unix socket is put in the temporary folder. TLS uses the server certificate, fsync is
    // off to speed up writes, and the connection limit is raised to 300.
    const QString options =
        QStringLiteral("-p %1 -c listen_addresses=127.0.0.1 -c unix_socket_directories=%2 -c ssl=on "
                       "-c ssl_cert_file=%2/server.crt -c ssl_key_file=%2/server.key -c fsync=off "
                       "-c max_connections=300")
            .arg(port_)
            .arg(dir_.path());
    // The -w flag waits until the server accepts connections, for up to thirty seconds.
    return run({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
                QStringLiteral("-o"), options, QStringLiteral("-l"), dir_.filePath(QStringLiteral("log")),
                QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("start")});
}

bool PgServer::stop() {
    return run({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
                QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                QStringLiteral("stop")});
}

int PgServer::postmasterPid() const {
    QFile file(dataDirectory() + QStringLiteral("/postmaster.pid"));
    // The first line of postmaster.pid is the process id. A missing file, or a line that is not a
    // number, gives 0.
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toInt() : 0;
}

QString PgServer::url(const QString& database, const QString& options, const QString& password) const {
    return QStringLiteral("postgresql://%1:%2@127.0.0.1:%3/%4?%5")
        .arg(QLatin1String(kUser), password)
        .arg(port_)
        .arg(database, options.isEmpty() ? QStringLiteral("sslmode=disable") : options);
}

QString PgServer::newDatabase(const QString& options) {
    // The names run t1, t2 and so on, and are never reused within this process.
    const QString name = QStringLiteral("t%1").arg(++databases_);
    // psql connects as a client to the postgres database over TCP, with the password in the URL. A
    // failure returns an empty string.
    if (!run({bin_ + QStringLiteral("psql"), QStringLiteral("-X"), QStringLiteral("-q"),
              url(QStringLiteral("postgres")), QStringLiteral("-c"),
              QStringLiteral("CREATE DATABASE ") + name},
             false))
        return {};
    return url(name, options);
}

} // namespace tavorin::test

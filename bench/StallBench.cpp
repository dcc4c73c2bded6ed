// The board's event loop against a slow world: the real program (offscreen, real time) refreshing from
// a market service that answers in 10 s, loading the bank's export at 1 KB/s in the rate window, and
// reading a central database whose server takes the connection and never answers. The board pings the
// systemd watchdog from its event loop every 10 ms here; the longest gap between two pings, less the
// interval, is the longest stall of the loop.
//
//   stall_bench --velmora PATH

#include "FigureTable.h"

#include <httplib.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Passed to the board as WATCHDOG_USEC (20 ms); the expected ping interval, 20000 / 2000.0 = 10
// ms, is subtracted from the longest gap in longestStall.
constexpr int kPingUsec = 20000; // the board pings every half of it
// A run passes only if its stall, in milliseconds, is at most this.
constexpr double kTargetMs = 50;

// The systemd side of the notification socket: the time of every WATCHDOG=1 the board sends.
class WatchdogListener {
public:
    // The socket is bound at `path` before the reader thread starts, so no datagram sent after
    // construction is missed.
    explicit WatchdogListener(const QString& path) : path_(path.toStdString()) {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        reader_ = std::thread([this] { read(); });
    }
    // The reader sees stop_ within one poll timeout (50 ms), so the join waits at most about that
    // long.
    ~WatchdogListener() {
        stop_ = true;
        reader_.join();
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    // The longest time between two pings after the first, in milliseconds.
    double longestGapMs() const {
        // With fewer than two pings no gap exists and the result is 0; pings at 0, 10 and 75 ms
        // give 65.
        double longest = 0;
        for (std::size_t i = 1; i < pings_.size(); ++i)
            longest = std::max(longest,
                               std::chrono::duration<double, std::milli>(pings_[i] - pings_[i - 1]).count());
        return longest;
    }
    std::size_t pings() const { return pings_.size(); }

private:
    void read() {
        char buffer[256];
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms timeout lets the loop recheck stop_; timeouts and poll errors just go
            // round again.
            if (::poll(&p, 1, 50) <= 0) continue;
            // One byte is left spare; a datagram can carry several assignments, hence the search
            // for WATCHDOG=1 anywhere in it.
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer - 1, 0);
            if (n > 0 && std::string(buffer, std::size_t(n)).find("WATCHDOG=1") != std::string::npos)
                pings_.push_back(Clock::now());
        }
    }

    std::string path_;
    int fd_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::vector<Clock::time_point> pings_;
};

// A server on 127.0.0.1 that takes connections and never says a word, as a hung database server does.
class SilentServer {
public:
    // The zeroed address leaves port 0, so the kernel picks a free loopback port, which
    // getsockname reads back. The socket never accepts: connections complete in the kernel's
    // backlog of 16 and no byte is ever sent.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(fd_, 16);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

void setConfigLine(const QString& root, int number, const QString& text) {
    QFile file(root + QStringLiteral("/tavorin/config.ini"));
    file.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    while (lines.size() < number)
        lines << QString();
    lines[number - 1] = text;
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(lines.join(QStringLiteral("\r\n")).toLatin1());
}

void appendSite(const QString& root, const QString& lines) {
    QFile file(root + QStringLiteral("/tavorin/site.ini"));
    file.open(QIODevice::Append);
    // The leading newline puts the appended keys on lines of their own even when the file lacks a
    // final newline.
    file.write("\n" + lines.toUtf8() + "\n");
}

// Runs the board on `root` with the person's keys in virtual time, pinging the watchdog; the longest
// stall of its event loop in milliseconds, or a negative value when it did not run.
double longestStall(const QString& velmora, const QString& root, const QString& keys,
                    const QStringList& answers) {
    const QString socketPath = root + QStringLiteral("/notify.sock");
    WatchdogListener listener(socketPath);
    QProcess board;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("NOTIFY_SOCKET"), socketPath);
    env.insert(QStringLiteral("WATCHDOG_USEC"), QString::number(kPingUsec));
    board.setProcessEnvironment(env);
    // The key script and each answer are passed as given; every answer gets its own --answers
    // pair, in order.
    QStringList arguments{QStringLiteral("--root"), root, QStringLiteral("--after"), QStringLiteral("3000"),
                          QStringLiteral("--keys"), keys};
    for (const QString& answer : answers)
        arguments << QStringLiteral("--answers") << answer;
    board.start(velmora, arguments);
    // At most 120 s for the board to finish; under two pings no gap can be measured, so the run
    // counts as failed and the board is killed.
    if (!board.waitForFinished(120000) || listener.pings() < 2) {
        board.kill();
        board.waitForFinished();
        std::fprintf(stderr, "stall_bench: the board did not run (status %d, %zu pings): %s\n", board.exitCode(),
                     listener.pings(), board.readAllStandardError().constData());
        return -1;
    }
    // Gap less the 10 ms interval, never below 0: a longest gap of 37 ms reports a 27 ms stall.
    return std::max(0.0, listener.longestGapMs() - kPingUsec / 2000.0);
}

void report(const char* name, double stallMs) {
    // A negative stall (the board did not run) fails the target too.
    tavorin::bench::printFigure(
        {name, stallMs, std::nullopt, "ms", "≤ 50 ms", stallMs >= 0 && stallMs <= kTargetMs});
}

// The program's own demo command fills `dir`; the path is returned whatever the outcome, after at
// most 60 s.
QString demoOffice(const QString& velmora, const QTemporaryDir& dir) {
    QProcess demo;
    demo.start(velmora, {QStringLiteral("demo"), QStringLiteral("--root"), dir.path()});
    demo.waitForFinished(60000);
    return dir.path();
}

} // namespace

int main(int argc, char** argv) {
    QString velmora;
    // The last --velmora given wins; a flag with no value after it is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--velmora") velmora = QString::fromLocal8Bit(argv[i + 1]);
    if (velmora.isEmpty()) {
        std::fprintf(stderr, "usage: stall_bench --velmora PATH\n");
        return 2;
    }

    httplib::Server server;
    // The market answer is held for 10 s, then one EUR/MAD quote stamped with the current local
    // time.
    server.Get("/api-v3/forex/latest", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const std::string when =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        res.set_content(
            R"({"status":true,"response":[{"id":"1","o":"10.85","h":"10.9","l":"10.8","c":"10.85","s":"EUR/MAD","tm":")" +
                when + R"("}]})",
            "application/json");
    });
    // The bank's export, 8 KB at 1 KB/s.
    server.Get(R"(/export/blockcsv/.*)", [](const httplib::Request&, httplib::Response& res) {
        // The head (80 bytes) goes out at once; each later call waits 1 s and sends 1024 spaces,
        // so eight fillers bring the offset to 8272 and the ninth call ends the body after about 8
        // s.
        res.set_chunked_content_provider("text/csv", [](size_t offset, httplib::DataSink& sink) {
            if (offset == 0) {
                const std::string head = "\"Cours des billets de banque\"\n\"Devise\";\"Achat\";\"Vente\"\n"
                                         "\"1 EURO\";10,8123;10,9125\n";
                sink.write(head.data(), head.size());
                return true;
            }
            if (offset >= 8 * 1024) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const std::string filler(1024, ' ');
            sink.write(filler.data(), filler.size());
            return true;
        });
    });
    // A free loopback port is bound first so its number is known before the listener thread
    // serves.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

    {
        // Each scenario gets a fresh demo office in its own temporary directory, edited in
        // config.ini and site.ini to point the board at the local servers.
        QTemporaryDir dir;
        const QString root = demoOffice(velmora, dir);
        setConfigLine(root, 2, QString());
        setConfigLine(root, 6, QStringLiteral("M"));
        setConfigLine(root, 9, QStringLiteral("c"));
        // The 30 s timeout outlasts the 10 s delay, so the market's answer does arrive.
        appendSite(root, QStringLiteral("market_url=%1\nhttp_timeout_s=30").arg(base));
        report("event-loop stall, market answering in 10 s (load and F7)",
               longestStall(velmora, root, QStringLiteral("1000:F7"), {}));
    }
    {
        QTemporaryDir dir;
        const QString root = demoOffice(velmora, dir);
        setConfigLine(root, 2, QString());
        appendSite(
            root,
            QStringLiteral("bam_url=%1\nbam_banknote_key=0123456789abcdef0123456789ABCDEF\nhttp_timeout_s=60")
                .arg(base));
        report("event-loop stall, BAM export at 1 KB/s (rate window)",
               longestStall(
                   velmora, root, QStringLiteral("500:F6,600:Alt+C,700:Space,2500:Escape"),
                   {QStringLiteral("Ok"), QStringLiteral("Ok"), QStringLiteral("Ok"), QStringLiteral("No")}));
    }
    {
        QTemporaryDir dir;
        const QString root = demoOffice(velmora, dir);
        // The silent server lives until the end of this block, so it outlasts the board's run; the
        // 10 s connect_timeout is what the board waits out.
        const SilentServer silent;
        setConfigLine(root, 6, QStringLiteral("R"));
        appendSite(root,
                   QStringLiteral("central_url=postgresql://board@127.0.0.1:%1/chain?connect_timeout=10")
                       .arg(silent.port()));
        report("event-loop stall, central server that never answers (load and F7)",
               longestStall(velmora, root, QStringLiteral("1000:F7"), {}));
    }
    // The server is stopped before the join, or listen_after_bind would never return.
    server.stop();
    serving.join();
    return 0;
}

// A transfer waits on the network without stopping the program's event loop, and the staff's Cancel
// (or the program's end) stops it with nothing written: the board keeps ticking while a bank trickles
// its export.
#include "platform/Download.h"
#include "platform/Http.h"
#include "platform/Transfers.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace tavorin::test {
namespace {

// A server that sends a byte every 50 ms for as long as it is let: a bank on a very slow line.
class TricklingServer {
public:
    TricklingServer() {
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/csv", [this](size_t, httplib::DataSink& sink) {
                if (stop_) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                sink.write("x", 1);
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~TricklingServer() {
        stop_ = true;
        server_.stop();
        thread_.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/slow").arg(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    int port_ = 0;
};

// Counts the turns of the event loop's timers while `call` runs, cancelling the transfers once the
// loop has turned `cancelAfterTicks` times.
template <typename Call> int ticksDuring(int cancelAfterTicks, Call&& call) {
    int ticks = 0;
    std::optional<TransferProgress> seen;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (++ticks == cancelAfterTicks) {
            seen = transfers::current();
            transfers::cancelAll();
        }
    });
    tick.start(10);
    call();
    EXPECT_TRUE(seen.has_value()) << "the transfer was listed while it ran";
    if (seen) {
        EXPECT_TRUE(seen->url.endsWith(QLatin1String("/slow")));
    }
    return ticks;
}

TEST(TransferWait, TheLoopTurnsWhileABodyTricklesAndCancelStopsIt) {
    TricklingServer bank;
    HttpResponse response;
    const int ticks = ticksDuring(20, [&] { response = httpGet(bank.url(), HttpOptions{30}); });
    EXPECT_GE(ticks, 20) << "the event loop was stopped by the transfer";
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.failure, HttpFailure::Cancelled);
    EXPECT_EQ(transfers::inFlight(), 0);
}

TEST(TransferWait, ACancelledDownloadLeavesNoFileAndSaysSo) {
    TricklingServer bank;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("CBBET13122026.csv"));
    DownloadResult result;
    ticksDuring(10, [&] { result = downloadToFile(bank.url(), target, HttpOptions{30}); });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("Téléchargement annulé"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "no temporary file left";
}

} // namespace
} // namespace tavorin::test

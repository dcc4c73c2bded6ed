// What a board started by systemd as a notify service says on systemd's socket: READY=1 once its first
// frame is painted, then WATCHDOG=1 from its event loop at half the watchdog interval.
#include "ui/SystemdNotifier.h"
#include "platform/ServiceNotify.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavorin::test {
namespace {

using std::chrono::milliseconds;

// A datagram socket that stands for systemd's notify socket.
class NotifySocket {
public:
    // On a path in a folder of its own, or with `abstractName`, on that abstract name ("@name").
    explicit NotifySocket(const QByteArray& abstractName = {})
        : path_(abstractName.isEmpty() ? dir_.filePath(QStringLiteral("notify"))
                                       : QLatin1Char('@') + QString::fromLatin1(abstractName)) {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray local = QFile::encodeName(path_);
        if (local.size() >= qsizetype(sizeof address.sun_path)) return;
        std::memcpy(address.sun_path, local.constData(), local.size());
        socklen_t length = sizeof address;
        if (!abstractName.isEmpty()) {
            address.sun_path[0] = '\0';
            length = socklen_t(offsetof(sockaddr_un, sun_path) + local.size());
        }
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0;
    }
    ~NotifySocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool bound() const { return bound_; }
    const QString& path() const { return path_; }

    // The next message, or none within `timeoutMs`.
    std::optional<QByteArray> receive(int timeoutMs) {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t size = ::recv(fd_, buffer, sizeof buffer, 0);
        if (size < 0) return std::nullopt;
        return QByteArray(buffer, size);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    int fd_ = -1;
    bool bound_ = false;
};

// The service manager's socket is reached whether it is a path or an abstract name; no socket, or one
// named some other way, is told nothing and says so.
TEST(SystemdNotifier, TheNotifySocketIsAPathOrAnAbstractName) {
    NotifySocket onPath;
    NotifySocket abstract(QByteArray("tavorin-notify-") + QByteArray::number(qint64(::getpid())));
    ASSERT_TRUE(onPath.bound());
    ASSERT_TRUE(abstract.bound());
    for (NotifySocket* socket : {&onPath, &abstract}) {
        qputenv("NOTIFY_SOCKET", QFile::encodeName(socket->path()));
        EXPECT_TRUE(notifyService("READY=1\nSTATUS=prêt")) << socket->path().toStdString();
        EXPECT_EQ(socket->receive(1000), QByteArray("READY=1\nSTATUS=prêt")) << socket->path().toStdString();
    }
    for (const QByteArray& named : {QByteArray(), QByteArray("relative/notify"), QByteArray("/"),
                                    QByteArray("/no/such/folder/notify"), QByteArray(200, '/')}) {
        qputenv("NOTIFY_SOCKET", named);
        EXPECT_FALSE(notifyService("WATCHDOG=1")) << named.constData();
    }
    qunsetenv("NOTIFY_SOCKET");
    EXPECT_FALSE(notifyService("WATCHDOG=1"));
}

TEST(SystemdNotifier, PingsAtHalfTheIntervalForItselfOrTheCompositorThatRunsIt) {
    constexpr qint64 own = 4100, parent = 4000;
    struct Case {
        const char* usec;
        const char* pid;
        std::optional<milliseconds> every;
    } cases[] = {
        {"400000", "", milliseconds(200)},     // started by systemd itself, no pid named
        {"400000", "4100", milliseconds(200)}, // the board is the service's main process
        {"400000", "4000", milliseconds(200)}, // the compositor that runs the board is
        {"90000000", "4000", milliseconds(45000)},
        {"1500", "", milliseconds(1)},    // never a timer of 0 ms, which would spin
        {"400000", "4200", std::nullopt}, // another process is watched
        {"400000", "cage", std::nullopt},
        {"", "", std::nullopt}, // no watchdog
        {"0", "", std::nullopt},
        {"-400000", "", std::nullopt},
        {"400 ms", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(watchdogPingInterval(c.usec, c.pid, own, parent), c.every) << c.usec << " pid " << c.pid;
}

class PaintedWindow final : public QWidget {
public:
    std::function<void()> onPaint;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::darkBlue);
        if (onPaint) onPaint();
    }
};

TEST(SystemdNotifier, ReadyOnceTheFirstFrameIsPainted) {
    NotifySocket socket;
    ASSERT_TRUE(socket.bound());
    qputenv("NOTIFY_SOCKET", QFile::encodeName(socket.path()));
    PaintedWindow window;
    window.resize(320, 200);
    int paints = 0;
    bool readyBeforeFirstPaint = false;
    window.onPaint = [&] {
        if (paints++ == 0) readyBeforeFirstPaint = socket.receive(0).has_value();
    };
    SystemdNotifier notifier(&window);
    QCoreApplication::processEvents();
    EXPECT_FALSE(socket.receive(0)) << "ready before the window was on the screen";

    window.show();
    std::optional<QByteArray> message;
    QElapsedTimer waited;
    waited.start();
    while (!message && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        message = socket.receive(10);
    }
    ASSERT_TRUE(message) << "no READY=1 after " << paints << " paints";
    // Ready, with the status `systemctl status` shows.
    EXPECT_EQ(*message, "READY=1\nSTATUS=tableau à l'écran");
    EXPECT_GE(paints, 1);
    EXPECT_FALSE(readyBeforeFirstPaint);

    window.update();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(socket.receive(50)) << "ready told again at a later frame";
    qunsetenv("NOTIFY_SOCKET");
}

// The real program on a real event loop (offscreen, not a run in virtual time), as the board's unit
// starts it under the compositor: WATCHDOG_PID names its parent.
TEST(SystemdNotifier, TheBoardUnderItsUnitIsReadyAndPingsTheWatchdog) {
    QTemporaryDir root;
    QProcess init;
    init.start(QStringLiteral(TAVORIN_VELMORA),
               {QStringLiteral("init"), QStringLiteral("--root"), root.path()});
    ASSERT_TRUE(init.waitForFinished(60000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();

    NotifySocket socket;
    ASSERT_TRUE(socket.bound());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NOTIFY_SOCKET"), socket.path());
    environment.insert(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("400000"));
    environment.insert(QStringLiteral("WATCHDOG_PID"), QString::number(QCoreApplication::applicationPid()));
    QProcess board;
    board.setProcessEnvironment(environment);
    board.start(QStringLiteral(TAVORIN_VELMORA), {QStringLiteral("--root"), root.path()});
    ASSERT_TRUE(board.waitForStarted());

    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> readyAt;
    std::vector<qint64> pings; // after READY=1
    while (!readyAt && clock.elapsed() < 60000) {
        const auto message = socket.receive(100);
        if (!message) continue;
        if (message->startsWith("READY=1\n")) {
            readyAt = clock.elapsed();
        } else {
            EXPECT_EQ(*message, "WATCHDOG=1") << "before READY=1";
        }
    }
    const bool ready = readyAt.has_value();
    while (ready && clock.elapsed() < *readyAt + 2000) {
        const auto message = socket.receive(100);
        if (!message) continue;
        EXPECT_EQ(*message, "WATCHDOG=1");
        pings.push_back(clock.elapsed());
    }
    EXPECT_EQ(board.state(), QProcess::Running) << board.readAllStandardError().toStdString();
    board.terminate();
    board.waitForFinished(10000);

    ASSERT_TRUE(ready) << "no READY=1: " << board.readAllStandardError().toStdString();
    // Ten pings in two seconds at 200 ms; systemd wants one at least every 400 ms.
    ASSERT_GE(pings.size(), 5u);
    EXPECT_LE(pings.size(), 12u) << "pinged faster than half the interval";
    EXPECT_LE(pings.front() - *readyAt, 400);
    for (size_t i = 1; i < pings.size(); ++i)
        EXPECT_LE(pings[i] - pings[i - 1], 400) << "ping " << i;
}

} // namespace
} // namespace tavorin::test

#include "central/CentralLink.h"

#include "central/CentralPriceQuery.h"
#include "central/CentralSchema.h"
#include "platform/Clock.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tavorin {

namespace {

bool sameRead(const CentralRead& a, const CentralRead& b) {
    return a.failures == b.failures && a.answered == b.answered &&
           std::equal(a.prices.begin(), a.prices.end(), b.prices.begin(), b.prices.end(),
                      [](const CentralPrice& x, const CentralPrice& y) {
                          return x.devise == y.devise && x.buy == y.buy && x.sell == y.sell;
                      });
}

// A wait between half and all of `stepMs`: boards that lost the server together spread their tries.
int jittered(int stepMs) {
    return stepMs / 2 + int(QRandomGenerator::global()->bounded(stepMs / 2 + 1));
}

} // namespace

CentralLink::CentralLink(QString url, TimerHost& timers, const Clock& clock)
    : url_(std::move(url)), clock_(clock), settle_(std::make_unique<QTimer>()),
      retry_(QStringLiteral("CentralRetry"), kFirstRetryMs, false),
      heartbeatTimer_(QStringLiteral("CentralHeartbeat"), kHeartbeatMs, true) {
    settle_->setSingleShot(true);
    QObject::connect(settle_.get(), &QTimer::timeout, settle_.get(), [this] { pump(); });
    session_.setRequireVerifiedServer(true);
    session_.setOnNotified([this] { onNotified(); });
    session_.setOnBroken([this](const QString& why) { away(why); });
    retry_.setHandler([this] { onRetry(); });
    heartbeatTimer_.setHandler([this] { onHeartbeatTimer(); });
    retry_.attach(&timers);
    heartbeatTimer_.attach(&timers);
}

CentralLink::~CentralLink() {
    retry_.attach(nullptr);
    heartbeatTimer_.attach(nullptr);
    session_.close();
}

CentralRead CentralLink::read() {
    if (codesSource_) codes_ = codesSource_();
    // While the server is away the reconnection alone knocks, at its own pace; and the board taking the
    // read it was just told of needs no other.
    if (!delivering_ && !retry_.enabled() && !reading_) {
        readWanted_ = true;
        pump();
    }
    delivered_ = current_;
    return current_;
}

void CentralLink::heartbeat() {
    if (!heartbeatSource_ || retry_.enabled() || refused_) return; // away: the reconnection alone knocks
    if (lastHeartbeatMs_ >= 0 && heartbeatSource_().failure == sentFailure_) return;
    heartbeatWanted_ = true;
    pump();
}

void CentralLink::onHeartbeatTimer() {
    if (!heartbeatSource_ || retry_.enabled() || refused_) return;
    heartbeatWanted_ = true;
    pump();
}

// Starts what is wanted once the session is free: one exchange at a time on the one connection.
void CentralLink::pump() {
    if (session_.connecting() || session_.running()) return;
    if (!session_.isOpen()) {
        if (!refused_ && !retry_.enabled() && (readWanted_ || heartbeatWanted_)) connect();
        return;
    }
    if (readWanted_ || (notified_ && !settle_->isActive())) {
        startRead();
    } else if (heartbeatWanted_) {
        sendHeartbeat();
    }
}

void CentralLink::connect() {
    listening_ = false;
    session_.open(url_, [this](const QString& error) { onOpened(error); });
}

void CentralLink::onOpened(const QString& error) {
    if (!error.isEmpty()) return session_.refused() ? refuse(error) : away(error);
    session_.run({QStringLiteral("LISTEN ") + kCentralChannel, {}},
                 [this](std::optional<PgRows> rows, const QString& why) {
                     if (!rows) return away(why);
                     listening_ = true;
                     retrying_ = false;
                     backoffMs_ = kFirstRetryMs;
                     readWanted_ = true; // the first prices, or what was published while away
                     pump();
                 });
}

void CentralLink::startRead() {
    readNotified_ = std::exchange(notified_, false);
    readWanted_ = false;
    settle_->stop();
    reading_ = true;
    ++readsSent_;
    session_.run(centralPricesStatement(codes_), [this](std::optional<PgRows> rows, const QString& error) {
        onRead(std::move(rows), error);
    });
}

void CentralLink::onRead(std::optional<PgRows> rows, const QString& error) {
    reading_ = false;
    if (!rows && !session_.isOpen()) return away(error);
    const bool notified = std::exchange(readNotified_, false);
    answer(rows ? centralReadOf(*rows) : CentralRead{{}, {QStringLiteral("base centrale : ") + error}, false},
           notified);
    pump();
}

void CentralLink::sendHeartbeat() {
    heartbeatWanted_ = false;
    lastHeartbeatMs_ = clock_.now().toMSecsSinceEpoch();
    const BoardHeartbeat beat = heartbeatSource_();
    sentFailure_ = beat.failure;
    heartbeatTimer_.setInterval(kHeartbeatMs); // the next one a whole period from this one
    session_.run(heartbeatStatement(beat), [this](std::optional<PgRows> rows, const QString& why) {
        if (!rows && !session_.isOpen()) return away(why);
        if (!rows && why != heartbeatError_) {
            heartbeatError_ = why;
            if (onHeartbeatFailed_) onHeartbeatFailed_(why);
        } else if (rows) {
            heartbeatError_.clear();
        }
        pump();
    });
}

void CentralLink::onNotified() {
    // A burst of publishes (or of anything on the channel) makes one read: the read waits until the
    // notifications have paused a moment, but never longer than a bound after the first.
    notified_ = true;
    if (!settle_->isActive()) settleEnd_ = QDeadlineTimer(kNotifyWaitMs);
    settle_->start(int(std::min<qint64>(kNotifySettleMs, settleEnd_.remainingTime())));
}

void CentralLink::away(const QString& why) {
    session_.close();
    listening_ = false;
    reading_ = false;
    readNotified_ = false;
    notified_ = false;
    settle_->stop();
    if (std::exchange(retrying_, false)) backoffMs_ = std::min(backoffMs_ * 2, kLastRetryMs);
    retry_.setInterval(jittered(backoffMs_));
    retry_.setEnabled(true);
    answer(CentralRead{{},
                       {why.startsWith(QLatin1String("base centrale"))
                            ? why
                            : QStringLiteral("base centrale injoignable : ") + why},
                       false},
           false);
}

void CentralLink::refuse(const QString& why) {
    refused_ = true;
    listening_ = false;
    readWanted_ = heartbeatWanted_ = false;
    answer(CentralRead{{}, {why}, false}, false);
}

void CentralLink::onRetry() {
    retry_.setEnabled(false); // one try at a time, however long it takes
    retrying_ = true;
    connect();
}

void CentralLink::answer(const CentralRead& read, bool notified) {
    current_ = read;
    if (!onPublished_ || (!notified && sameRead(current_, delivered_))) return;
    delivering_ = true;
    const auto done = qScopeGuard([this] { delivering_ = false; });
    onPublished_();
}

} // namespace tavorin

#include "central/CentralLink.h"

#include "central/CentralSchema.h"
#include "central/PgConnection.h"
#include "platform/Clock.h"

#include <QSocketNotifier>
#include <QTimer>

namespace tavorin {

CentralLink::CentralLink(QString url, TimerHost& timers, const Clock& clock)
    : url_(std::move(url)), clock_(clock), alive_(std::make_unique<QObject>()),
      retry_(QStringLiteral("CentralRetry"), kFirstRetryMs, false),
      heartbeatTimer_(QStringLiteral("CentralHeartbeat"), kHeartbeatMs, true) {
    retry_.setHandler([this] { onRetry(); });
    heartbeatTimer_.setHandler([this] { heartbeat(); });
    retry_.attach(&timers);
    heartbeatTimer_.attach(&timers);
}

CentralLink::~CentralLink() {
    retry_.attach(nullptr);
    heartbeatTimer_.attach(nullptr);
    notifier_.reset(); // before the socket closes
}

bool CentralLink::connect(QString* error) {
    if (db_) return true;
    db_ = PgConnection::open(url_, error);
    if (!db_ || !db_->run(QStringLiteral("LISTEN ") + kCentralChannel, {}, error)) {
        if (error && !error->startsWith(QLatin1String("base centrale")))
            *error = QStringLiteral("base centrale injoignable : ") + *error;
        if (error) lastConnectError_ = *error;
        drop();
        return false;
    }
    retry_.setEnabled(false);
    retry_.setInterval(kFirstRetryMs);
    notifier_ = std::make_unique<QSocketNotifier>(qintptr(db_->socket()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { onSocket(); });
    return true;
}

void CentralLink::drop() {
    notifier_.reset();
    db_.reset();
    if (!retry_.enabled()) retry_.setEnabled(true);
}

CentralRead CentralLink::read() {
    // While the server is away the reconnection alone knocks, at its own pace: a server that takes the
    // connection and never answers would otherwise hold every refresh for the connect timeout.
    if (!db_ && retry_.enabled()) return CentralRead{{}, {lastConnectError_}};
    QString error;
    if (!connect(&error)) return CentralRead{{}, {error}};
    CentralRead read = readCentralPrices(*db_);
    bool alive = true;
    // Notifications that came in with the answer were taken off the socket: they are for a publish
    // that may have committed after this read, so the board reads again once this step is over.
    const bool more = !db_->takeNotifications(&alive).isEmpty();
    if (!alive || !db_->ok()) {
        drop();
    } else if (more) {
        QTimer::singleShot(0, alive_.get(), [this] { published(); });
    }
    return read;
}

void CentralLink::heartbeat() {
    if (!heartbeatSource_) return;
    const qint64 now = clock_.now().toMSecsSinceEpoch();
    if (lastHeartbeatMs_ >= 0 && now - lastHeartbeatMs_ < kHeartbeatMs) return;
    // While the server is away the reconnection alone knocks, at its own pace.
    QString error;
    if (retry_.enabled() || !connect(&error)) return;
    lastHeartbeatMs_ = now;
    if (!writeHeartbeat(*db_, heartbeatSource_(), &error) && !db_->ok()) drop();
}

void CentralLink::onSocket() {
    bool alive = true;
    const bool notified = !db_->takeNotifications(&alive).isEmpty();
    if (!alive) {
        drop();
        return;
    }
    if (notified) published();
}

void CentralLink::onRetry() {
    QString error;
    if (connect(&error)) {
        published(); // what was published while the server was away
        return;
    }
    retry_.setInterval(std::min(retry_.interval() * 2, kLastRetryMs));
}

void CentralLink::published() {
    if (onPublished_) onPublished_();
}

} // namespace tavorin

#include "central/PgSession.h"

#include "central/CentralTls.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tavorin {

namespace {

// libpq's connect_timeout, which only its waiting connect applies: 0 (for ever) is not for a board,
// and below 2 s libpq itself takes 2.
int connectBoundMs(const PgConnection& db) {
    const int seconds = db.setting("connect_timeout").toInt();
    return (seconds <= 0 ? 5 : std::max(seconds, 2)) * 1000;
}

} // namespace

PgSession::PgSession()
    : readable_(std::make_unique<QSocketNotifier>(QSocketNotifier::Read)),
      writable_(std::make_unique<QSocketNotifier>(QSocketNotifier::Write)),
      bound_(std::make_unique<QTimer>()) {
    readable_->setEnabled(false);
    writable_->setEnabled(false);
    bound_->setSingleShot(true);
    QObject::connect(readable_.get(), &QSocketNotifier::activated, readable_.get(), [this] { onReadable(); });
    QObject::connect(writable_.get(), &QSocketNotifier::activated, writable_.get(), [this] { onWritable(); });
    QObject::connect(bound_.get(), &QTimer::timeout, bound_.get(), [this] { onBound(); });
}

PgSession::~PgSession() {
    close();
}

void PgSession::open(const QString& url, Opened opened) {
    close();
    opened_ = std::move(opened);
    state_ = State::Connecting;
    QString error;
    refused_ = false;
    db_ = PgConnection::start(url, &error);
    if (!db_) return failSoon(error);
    // Judged on what libpq took (URL, environment, service file) before a byte is sent: at most the
    // socket's connect has begun, or failed at once (a network that is down is no reason to skip it).
    if (requireVerified_) {
        const QString why = unverifiedServer(*db_);
        if (!why.isEmpty()) {
            refused_ = true;
            db_.reset();
            return failSoon(why);
        }
    }
    if (db_->startFailed()) {
        const QString why = db_->lastError();
        db_.reset();
        return failSoon(why);
    }
    boundMs_ = connectBoundMs(*db_);
    bound_->start(boundMs_);
    watch(false, true); // libpq's first step is to finish the socket's connect
}

void PgSession::run(const PgStatement& statement, Answered answered) {
    if (state_ != State::Idle) {
        // Not the step under way's business: answered on its own, from the event loop all the same.
        QTimer::singleShot(0, bound_.get(), [answered = std::move(answered)] {
            answered(std::nullopt, QStringLiteral("pas de connexion prête"));
        });
        return;
    }
    answered_ = std::move(answered);
    state_ = State::Running;
    QString error;
    if (!db_->send(statement, &error)) return failSoon(error);
    boundMs_ = kAnswerBoundMs;
    bound_->start(boundMs_);
    sendRest();
}

void PgSession::close() {
    bound_->stop();
    failure_.clear();
    watch(false, false); // before the socket closes
    db_.reset();
    state_ = State::Closed;
    opened_ = nullptr;
    answered_ = nullptr;
}

void PgSession::watch(bool read, bool write) {
    const qintptr fd = db_ ? db_->socket() : -1;
    for (const auto& [notifier, wanted] :
         {std::pair{readable_.get(), read}, std::pair{writable_.get(), write}}) {
        notifier->setEnabled(false);
        if (fd < 0 || !wanted) continue;
        if (notifier->socket() != fd) notifier->setSocket(fd); // libpq may change it while connecting
        notifier->setEnabled(true);
    }
}

void PgSession::failSoon(const QString& why) {
    // Reported from the event loop, as every outcome is: the caller is still inside open() or run().
    failure_ = why.isEmpty() ? QStringLiteral("erreur inconnue") : why;
    watch(false, false);
    bound_->start(0);
}

void PgSession::onBound() {
    const QString why = failure_.isEmpty()
                            ? QStringLiteral("pas de réponse du serveur en %1 s").arg(boundMs_ / 1000)
                            : std::exchange(failure_, QString());
    if (state_ == State::Connecting) return connectDone(why);
    if (state_ != State::Running) return;
    Answered answered = std::move(answered_);
    close();
    if (answered) answered(std::nullopt, why);
}

void PgSession::stepConnect() {
    switch (db_->continueConnect()) {
    case PgConnection::Step::WaitRead:
        return watch(true, false);
    case PgConnection::Step::WaitWrite:
        return watch(false, true);
    case PgConnection::Step::Connected:
        return connectDone({});
    case PgConnection::Step::Failed: {
        const QString why = db_->lastError();
        return connectDone(why.isEmpty() ? QStringLiteral("connexion refusée") : why);
    }
    }
}

void PgSession::connectDone(const QString& error) {
    Opened opened = std::move(opened_);
    if (error.isEmpty()) {
        bound_->stop();
        state_ = State::Idle;
        watch(true, false); // notifications, or the server closing
    } else {
        close();
    }
    if (opened) opened(error);
}

void PgSession::sendRest() {
    const int left = db_->flush();
    if (left < 0) return failSoon(db_->lastError());
    watch(true, left == 1);
}

void PgSession::onWritable() {
    if (state_ == State::Connecting) return stepConnect();
    if (state_ == State::Running) return sendRest();
    watch(true, false);
}

void PgSession::onReadable() {
    if (state_ == State::Connecting) return stepConnect();
    if (!db_) return;
    if (!db_->consume()) {
        QString why = db_->lastError();
        if (why.isEmpty()) why = QStringLiteral("connexion perdue");
        if (state_ == State::Running) {
            Answered answered = std::move(answered_);
            close();
            if (answered) answered(std::nullopt, why);
        } else {
            close();
            if (onBroken_) onBroken_(why);
        }
        return;
    }
    if (state_ == State::Running && writable_->isEnabled()) {
        sendRest(); // reading may unblock libpq's send
        if (!failure_.isEmpty()) return;
    }
    const bool answered = state_ == State::Running && db_->collect();
    // Taken once the answer is in: libpq parses what follows it (a publish's notification that came
    // in the same packet) only then. Everything that arrived is one call, however many it holds.
    const bool notified = !db_->notifications().isEmpty();
    if (answered) answerDone();
    if (notified && onNotified_) onNotified_();
}

void PgSession::answerDone() {
    bound_->stop();
    failure_.clear();
    QString error;
    std::optional<PgRows> rows = db_->takeResult(&error);
    Answered answered = std::move(answered_);
    state_ = State::Idle;
    watch(true, false);
    if (answered) answered(std::move(rows), error);
}

} // namespace tavorin

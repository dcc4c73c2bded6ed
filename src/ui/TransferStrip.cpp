/*
 * Shows the progress of network transfers over the bottom of its window. follow() starts a 200 ms
 * poll, and each tick reads transfers::current() to show, refresh or hide the strip; stop() ends
 * the poll and hides it. The busy cursor is set when the strip appears and restored when a visible
 * strip is hidden.
 */
#include "ui/TransferStrip.h"

#include "platform/Transfers.h"
#include "ui/StaffScale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace tavorin {

namespace {

constexpr int kHeight = 28;
constexpr int kPollMs = 200;

QString sizeText(qint64 bytes) {
    if (bytes < 1024) return QStringLiteral("%1 octets").arg(bytes);
    // Whole kilobytes, rounded down: 1536 bytes shows as 1 Ko.
    return QStringLiteral("%1 Ko").arg(bytes / 1024);
}

} // namespace

TransferStrip::TransferStrip(QWidget* window)
    : QFrame(window), text_(new QLabel(this)), cancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("TransferStrip"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    cancel_->setObjectName(QStringLiteral("TransferCancel"));
    cancel_->setText(QStringLiteral("&Annuler"));
    cancel_->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(text_, 1);
    layout->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, [] { transfers::cancelAll(); });
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { update(); });
    hide();
}

void TransferStrip::follow() {
    poll_.start();
}

void TransferStrip::stop() {
    poll_.stop();
    if (isVisible() && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    hide();
}

void TransferStrip::update() {
    const std::optional<TransferProgress> now = transfers::current();
    if (!now) {
        if (isVisible() && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        hide();
        return;
    }
    // The strip is placed only as it appears: 28 pixels high at the window's scale, for example 56
    // at 3840x2160, across the full width at the window's bottom.
    if (!isVisible()) {
        QWidget* window = parentWidget();
        const int height = scaledPixels(kHeight, staffScaleNear(window));
        setGeometry(0, window->height() - height, window->width(), height);
        raise();
        show();
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    text_->setText(QStringLiteral("Téléchargement depuis %1 : %2 en %3 s")
                       .arg(QUrl(now->url).host(), sizeText(now->received))
                       .arg(now->elapsedMs / 1000));
}

} // namespace tavorin

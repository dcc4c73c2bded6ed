#include "boards/BoardEngine.h"

#include "central/CentralLink.h"
#include "central/OfficeCodes.h"
#include "startup/AppContext.h"
#include "startup/CommandLine.h"

#include <QSysInfo>

#include <utility>

// The board's side of the chain's central rates: the sync step of mode "R" when the site names a central
// database, the reload a publish starts, and the heartbeat.

namespace tavorin {

bool BoardEngine::readsCentral() const {
    return ctx_.settings.databaseMode == QLatin1String("R") && !ctx_.site.centralUrl().isEmpty();
}

void BoardEngine::copyFromCentral(PriceWrite write) {
    // A reload started by a publish has read the prices already; the layout's refresh that follows
    // must not read them a second time (the trend would take the new price as the previous one).
    if (std::exchange(centralRead_, false)) return;
    centralWrite_ = write;
    const QString what = QStringLiteral("Base centrale");
    if (!central_) {
        central_ = std::make_unique<CentralLink>(ctx_.site.centralUrl(), ctx_.timers, ctx_.clock);
        if (ctx_.site.centralTlsInsecure()) central_->allowUnverifiedServer();
        central_->setOnPublished([this] { reloadFromCentral(); });
        // Headquarters cannot see this board: only its journal can say why.
        central_->setOnHeartbeatFailed([this](const QString& why) {
            ctx_.journal.append(QStringLiteral("Base centrale"), QStringLiteral("battement de cœur refusé : ") + why);
        });
        central_->setCodesSource(
            [this] { return officeCodes(*ctx_.handles.param, layout_->nationalCode()); });
        central_->setHeartbeatSource([this] {
            const QStringList version = versionText(editionName(ctx_.edition)).split(QLatin1Char(' '));
            return BoardHeartbeat{ctx_.site.value(QStringLiteral("board_name"), QSysInfo::machineHostName()),
                                  ctx_.settings.officeName,
                                  ctx_.settings.layout,
                                  version.value(0),
                                  version.value(1),
                                  lastGoodRefresh_,
                                  lastFailure_};
        });
    }
    guard(what, [&] {
        const CentralRead read = central_->read();
        if (!read.ok()) return report(what, StepFailures{read.failures});
        if (!read.answered) return; // the prices the board has, until the server's first answer
        CentralCopy copy = tavorin::copyFromCentral(read.prices, *ctx_.handles.param, layout_->nationalCode(),
                                                    ctx_.priceStamp(QStringLiteral("centrale")), write);
        std::set<QString> withdrawn;
        for (const QString& code : std::as_const(copy.withdrawn)) {
            withdrawn.insert(code.toUpper());
            if (!withdrawn_.count(code.toUpper()))
                copy.failures.reasons << QStringLiteral("%1 retirée par le siège : affichée sans prix").arg(code);
        }
        withdrawn_ = std::move(withdrawn);
        report(what, copy.failures);
    });
}

void BoardEngine::reloadFromCentral() {
    if (ended_) return;
    beginRefresh();
    copyFromCentral(centralWrite_);
    centralRead_ = true;
    refreshBoard();
    centralRead_ = false;
    endRefresh();
}

} // namespace tavorin

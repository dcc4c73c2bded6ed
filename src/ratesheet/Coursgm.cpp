#include "ratesheet/Coursgm.h"

#include "ratesheet/CoursgmNames.h"
#include "startup/AppContext.h"

namespace tavorin {

Coursgm::Coursgm(AppContext& ctx, PictureCheck canShowPicture)
    : RateWindow(ctx, SheetWindow::Dirham, coursgmDesign(ctx.edition, ctx.settings.databaseMode),
                 std::make_unique<CoursgmSheet>(), std::move(canShowPicture)) {}

void Coursgm::loaded() {
    if (edition() == Edition::Quenlo)
        step(QStringLiteral("noms des devises"), [&] { addCurrencyNames(param()); });
}

// --- Bank Al-Maghrib's rates -------------------------------------------------------------------------

// After the compact build's loadings have stored new rates and refreshed the window, the board file
// follows them.
BamLoading Coursgm::bamLoading() {
    return BamLoading(ctx_, {[this] { refresh(); }, [this] { sendToBoard(); }});
}

LoadingOutcome Coursgm::loadBam() {
    return bamLoading().loadBanknotes();
}

LoadingOutcome Coursgm::loadBamReference() {
    return bamLoading().loadReference();
}

void Coursgm::importBam() {
    bamLoading().importFile();
}

} // namespace tavorin

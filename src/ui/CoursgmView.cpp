/*
 * Ties three of the dirham rate window's buttons, by control name, to Coursgm's load and import
 * calls, and registers the view under "coursgm".
 */
#include "ui/CoursgmView.h"

namespace tavorin {

CoursgmView::CoursgmView(Coursgm& window, PictureStore& pictures, QWidget* parent)
    : RateWindowView(window, pictures, parent,
                     {{QStringLiteral("Command12"), [&window] { window.loadBam(); }},
                      {QStringLiteral("Command14"), [&window] { window.loadBamReference(); }},
                      {QStringLiteral("Command5"), [&window] { window.importBam(); }}}) {}

void registerCoursgmView(QtDialogs& dialogs, PictureStore& pictures) {
    registerRateWindowView<CoursgmView, Coursgm>(dialogs, pictures, QStringLiteral("coursgm"));
}

} // namespace tavorin

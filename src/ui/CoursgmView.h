#pragma once

#include "ratesheet/Coursgm.h"
#include "ui/RateWindowView.h"

namespace tavorin {

// The dirham rate management window on screen, with the buttons that load Bank Al-Maghrib's rates.
class CoursgmView final : public RateWindowView {
public:
    CoursgmView(Coursgm& window, PictureStore& pictures, QWidget* parent = nullptr);
};

// Shows the windows named "coursgm" with this view.
void registerCoursgmView(QtDialogs& dialogs, PictureStore& pictures);

} // namespace tavorin

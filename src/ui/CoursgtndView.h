#pragma once

#include "ratesheet/Coursgtnd.h"
#include "ui/RateWindowView.h"

namespace tavorin {

// The dinar rate management window on screen, with the buttons that load the BCT's rates.
class CoursgtndView final : public RateWindowView {
public:
    CoursgtndView(Coursgtnd& window, PictureStore& pictures, QWidget* parent = nullptr);
};

// Shows the windows named "coursgtnd" with this view.
void registerCoursgtndView(QtDialogs& dialogs, PictureStore& pictures);

} // namespace tavorin

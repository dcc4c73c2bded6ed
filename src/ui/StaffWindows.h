#pragma once

#include "boards/BoardEngine.h"
#include "ratesheet/Coursgm.h"

namespace tavorin {

// The staff's windows that a board opens, shown modally through the context's dialogs while the
// board's timers keep running underneath: on F5 the display settings, on F6 the rate management
// window of its currency.
class StaffWindows final : public BoardWindows {
public:
    explicit StaffWindows(Coursgm::PictureCheck canShowPicture = {})
        : canShowPicture_(std::move(canShowPicture)) {}

    void showSettings(BoardEngine& board) override;
    void showRateWindow(BoardEngine& board) override;

private:
    Coursgm::PictureCheck canShowPicture_;
};

} // namespace tavorin

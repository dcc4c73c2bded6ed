#pragma once

#include "boards/BoardEngine.h"

#include <QString>

#include <functional>

namespace tavorin {

// The staff's windows that a board opens, shown modally through the context's dialogs while the
// board's timers keep running underneath: on F5 the display settings, on F6 the rate management
// window of its currency (`coursgm` on the dirham boards, `coursgtnd` on the dinar boards).
class StaffWindows final : public BoardWindows {
public:
    // Whether a picture file (a local path) can be shown in the rate windows.
    using PictureCheck = std::function<bool(const QString& localPath)>;

    explicit StaffWindows(PictureCheck canShowPicture = {}) : canShowPicture_(std::move(canShowPicture)) {}

    void showSettings(BoardEngine& board) override;
    void showRateWindow(BoardEngine& board) override;

private:
    PictureCheck canShowPicture_;
};

} // namespace tavorin

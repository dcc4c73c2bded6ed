#include "ui/StaffWindows.h"

#include "settings/BoardApplier.h"
#include "settings/Form2.h"
#include "startup/AppContext.h"

namespace tavorin {

void StaffWindows::showSettings(BoardEngine& board) {
    Form2 dialog(board.context(), settingsApplier(board));
    dialog.load();
    board.context().dialogs.showModal(dialog);
}

void StaffWindows::showRateWindow(BoardEngine& board) {
    // The dinar boards' own window arrives with its own work; the dirham window must not edit their file.
    if (board.layout().nationalCode() != QLatin1String("MAD")) return;
    AppContext& ctx = board.context();
    Coursgm window(ctx, canShowPicture_);
    window.load();
    ctx.dialogs.showModal(window);
}

} // namespace tavorin

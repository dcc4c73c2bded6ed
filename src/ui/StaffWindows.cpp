/*
 * Opens the staff windows when a board asks. Each one is built over the board's context, loaded,
 * then shown modally through the context's dialogs, so load() always comes before showModal(). The
 * window is a local object that lives only for that call.
 */
#include "ui/StaffWindows.h"

#include "ratesheet/Coursgm.h"
#include "ratesheet/Coursgtnd.h"
#include "settings/BoardApplier.h"
#include "settings/Form2.h"
#include "startup/AppContext.h"

namespace tavorin {

namespace {

template <class Window> void showLoaded(AppContext& ctx, const StaffWindows::PictureCheck& canShowPicture) {
    Window window(ctx, canShowPicture);
    window.load();
    ctx.dialogs.showModal(window);
}

} // namespace

void StaffWindows::showSettings(BoardEngine& board) {
    Form2 dialog(board.context(), settingsApplier(board));
    dialog.load();
    board.context().dialogs.showModal(dialog);
}

void StaffWindows::showRateWindow(BoardEngine& board) {
    // Each national currency has its own window over its own parameter database.
    const QString national = board.layout().nationalCode();
    // Any other national code opens no window.
    if (national == QLatin1String("MAD"))
        showLoaded<Coursgm>(board.context(), canShowPicture_);
    else if (national == QLatin1String("TND"))
        showLoaded<Coursgtnd>(board.context(), canShowPicture_);
}

} // namespace tavorin

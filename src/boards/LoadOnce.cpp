/*
 * Holds the load and the F7 redisplay shared by the boards that update their rates only at load.
 * loadOnce imports, copies, and writes the title and rows in one refresh. redisplay rewrites only
 * the title and rows.
 */
#include "boards/LoadOnce.h"

#include "boards/BoardRules.h"

namespace tavorin {

using namespace rules;

void loadOnce(BoardEngine& board, const LoadOnce& how) {
    AppContext& ctx = board.context();
    board.beginRefresh();
    ctx.display.spotlightCursor = 1;
    board.applySettingsRecord(how.settings);
    board.form()(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
    if (!hasLargeFlags(board)) board.form()(QStringLiteral("Label1")).setWidth(15165);
    // With rateFileOnlyInModeF set, a named rate file is imported only in mode F.
    if (hasRateFile(board) && (!how.rateFileOnlyInModeF || inMode(board, "F"))) board.importRateFile();
    if (backOfficeMode(board)) board.copyFromBackOffice();
    board.blinkCounter() = 0;
    board.writeTitle(how.title);
    // Load prints codes with their quantity, while redisplay below prints them per hundred, so F7
    // changes how the codes read.
    board.loadRows({.code = BoardEngine::CodeText::WithQuantity});
    board.endRefresh();
}

void redisplay(BoardEngine& board, const QString& title) {
    board.beginRefresh();
    board.blinkCounter() = 0;
    board.writeTitle(title);
    board.loadRows({.code = BoardEngine::CodeText::PerHundred});
    board.endRefresh();
}

} // namespace tavorin

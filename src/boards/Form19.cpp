/*
 * Runs layout 1 on the engine, with two behaviours chosen by the edition. The full build refreshes
 * from one price source per database mode and shows English titles and quantity codes. It reloads
 * on a timer and keeps market quotes in market_ from one refresh to the next. The compact build
 * brings its prices up to date once, at load, and later refreshes only redisplay them with
 * per-hundred codes.
 */
#include "boards/Form19.h"

#include "boards/BoardRules.h"
#include "boards/MarketStep.h"

namespace tavorin {

using namespace rules;

namespace {

bool isFull(const BoardEngine& board) { return fullBuild(board); }
bool marketMode(const BoardEngine& board) { return inMode(board, "M"); }

} // namespace

void Form19::load(BoardEngine& board) {
    AppContext& ctx = board.context();
    Form& f = board.form();
    board.beginRefresh();
    // The reload counter is zeroed and the settings are applied before the first refresh; trend
    // markers stay hidden outside mode M.
    if (isFull(board)) {
        board.reloadTicks() = 0;
        board.applySettingsRecord({.hideTrendMarkers = !marketMode(board), .sideBars = true});
        f(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
        refreshBoard(board);
        // Without a large flag folder, Label1 widens to 15,165 and takes the room the spotlight
        // picture would use.
        if (ctx.settings.largeFlagFolder.isEmpty()) f(QStringLiteral("Label1")).setWidth(15165);
        board.setLogo(ctx.settings.logoSwitch);
    } else {
        // The compact load reads the rate file in every mode, then the back office in modes L and
        // R; the settings record is applied both before and after the rows are loaded.
        board.applySettingsRecord({});
        f(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
        if (!ctx.settings.rateFile.isEmpty()) board.importRateFile();
        if (backOfficeMode(board)) board.copyFromBackOffice();
        board.writeTitle(QStringLiteral("Cours de change du "));
        board.loadRows({.code = BoardEngine::CodeText::WithQuantity});
        // The spotlight walk starts at display order 1.
        ctx.display.spotlightCursor = 1;
        board.applySettingsRecord({});
    }
    board.endRefresh();
}

void Form19::refreshBoard(BoardEngine& board) {
    board.beginRefresh();
    if (isFull(board)) {
        // Exactly one source per refresh: mode F first, then L or R, then M. Any other mode only
        // redisplays the stored prices.
        if (inMode(board, "F")) board.importRateFile();
        else if (backOfficeMode(board)) board.copyFromBackOffice();
        else if (marketMode(board)) refreshFromMarket(board, market_);
        board.blinkCounter() = 0;
        board.writeTitle(QStringLiteral("Exchange Rates : "));
        board.loadRows({.code = BoardEngine::CodeText::WithQuantity, .hideTrendMarkers = !marketMode(board)});
    } else {
        board.blinkCounter() = 0;
        board.writeTitle(QStringLiteral("Cours de change du "));
        // Compact refreshes show codes per hundred, while its load showed them with quantity.
        board.loadRows({.code = BoardEngine::CodeText::PerHundred});
    }
    board.endRefresh();
}

void Form19::reloadTick(BoardEngine& board) {
    // The compact build has no automatic reload, so its tick does nothing.
    if (isFull(board))
        board.automaticReloadTick({.code = BoardEngine::CodeText::WithQuantity, .colourTrendMarkers = true});
}

QString Form19::spotlightText(const BoardEngine& board, const RateRow& row) const {
    // Full build, e.g. buy 10,82: "EUR/MAD", then "A : 10,82" and "V :" with the selling price on
    // indented lines; codes quoted per hundred get "100 " in front.
    if (!isFull(board)) return compactSpotlight(board, row);
    return hundred(row) + row.devise + QStringLiteral("/MAD \n           A : ") + formats(board).plain(row.buy) +
           QStringLiteral("\n           V : ") + formats(board).plain(row.sell);
}

// Passing true lets mode M also open the rate window, in the full build only.
bool Form19::opensRateWindow(const BoardEngine& board) const { return rateWindowAllowed(board, true); }

} // namespace tavorin

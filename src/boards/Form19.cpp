#include "boards/Form19.h"

#include "boards/BoardEngine.h"
#include "startup/AppContext.h"

namespace tavorin {

namespace {

bool isFull(const BoardEngine& board) { return board.context().edition == Edition::Velmora; }
const QString& mode(const BoardEngine& board) { return board.context().settings.databaseMode; }
bool marketMode(const BoardEngine& board) { return mode(board) == QLatin1String("M"); }
bool backOfficeMode(const BoardEngine& board) {
    return mode(board) == QLatin1String("L") || mode(board) == QLatin1String("R");
}

} // namespace

void Form19::load(BoardEngine& board) {
    AppContext& ctx = board.context();
    Form& f = board.form();
    board.beginRefresh();
    if (isFull(board)) {
        board.reloadTicks() = 0;
        board.applySettingsRecord({.hideTrendMarkers = !marketMode(board), .sideBars = true});
        f(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
        refreshBoard(board);
        if (ctx.settings.largeFlagFolder.isEmpty()) f(QStringLiteral("Label1")).setWidth(15165);
        board.setLogo(ctx.settings.logoSwitch);
    } else {
        board.applySettingsRecord({});
        f(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
        if (!ctx.settings.rateFile.isEmpty()) board.importRateFile();
        if (backOfficeMode(board)) board.copyFromBackOffice();
        board.writeTitle(QStringLiteral("Cours de change du "));
        board.loadRows({.code = BoardEngine::CodeText::WithQuantity});
        ctx.display.spotlightCursor = 1;
        board.applySettingsRecord({});
    }
    board.endRefresh();
}

void Form19::refreshBoard(BoardEngine& board) {
    board.beginRefresh();
    if (isFull(board)) {
        if (mode(board) == QLatin1String("F")) board.importRateFile();
        else if (backOfficeMode(board)) board.copyFromBackOffice();
        // Mode "M" fetches the market rates here once the market client exists; until then the
        // board shows its stored prices.
        board.blinkCounter() = 0;
        board.writeTitle(QStringLiteral("Exchange Rates : "));
        board.loadRows({.code = BoardEngine::CodeText::WithQuantity, .hideTrendMarkers = !marketMode(board)});
    } else {
        board.blinkCounter() = 0;
        board.writeTitle(QStringLiteral("Cours de change du "));
        board.loadRows({.code = BoardEngine::CodeText::PerHundred});
    }
    board.endRefresh();
}

// Timer5, every minute: the banner blinks during the last minute, then the board reloads and colours
// its trend markers. A period of 0 or less means no reload, and then nothing is counted at all, so the
// count can never overflow on a board that runs for months.
void Form19::reloadTick(BoardEngine& board) {
    if (!isFull(board)) return;
    const int period = board.context().settings.refreshPeriod;
    if (period <= 0) return;
    std::int16_t& ticks = board.reloadTicks();
    ++ticks;
    Form& f = board.form();
    if (ticks + 1 == period) f.timer(QStringLiteral("Timer7")).setEnabled(true);
    if (ticks >= period) {
        f(QStringLiteral("lmaj")).setVisible(true);
        ticks = 0;
        board.beginRefresh();
        refreshBoard(board);
        f.timer(QStringLiteral("Timer7")).setEnabled(false);
        f(QStringLiteral("lmaj")).setVisible(false);
        board.loadRows({.code = BoardEngine::CodeText::WithQuantity, .colourTrendMarkers = true});
        board.endRefresh();
    }
}

QString Form19::spotlightText(const BoardEngine& board, const RateRow& row) const {
    const OfficeFormats& formats = board.context().formats;
    const QString hundred = quotedPerHundred(row.devise) ? QStringLiteral("100 ") : QString();
    if (isFull(board))
        return hundred + row.devise + QStringLiteral("/MAD \n           A : ") + formats.plain(row.buy) +
               QStringLiteral("\n           V : ") + formats.plain(row.sell);
    return hundred + row.devise + QStringLiteral(" = ") + formats.plain(row.buy) + QStringLiteral(" MAD");
}

bool Form19::opensRateWindow(const BoardEngine& board) const {
    if (isFull(board)) return mode(board) == QLatin1String("N") || marketMode(board);
    return mode(board) == QLatin1String("N");
}

} // namespace tavorin

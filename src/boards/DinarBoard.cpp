#include "boards/DinarBoard.h"

#include "boards/BoardRules.h"

namespace tavorin {

using namespace rules;

namespace {

const QString kTitle = QStringLiteral("Cours de change du ");

} // namespace

void DinarBoard::load(BoardEngine& board) {
    AppContext& ctx = board.context();
    Form& f = board.form();
    board.beginRefresh();
    f(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
    captionWindow(board);
    if (!hasLargeFlags(board)) f(QStringLiteral("Label1")).setWidth(15165);
    if (hasRateFile(board)) board.importRateFile();
    board.blinkCounter() = 0;
    board.writeTitle(kTitle);
    // The back office brings its prices and, for every currency, its unit; mode N keeps the office's own.
    if (!inMode(board, "N")) board.copyFromBackOffice(PriceWrite::Plain, UnitCopy::UniteToCoupure);
    board.loadRows({.code = BoardEngine::CodeText::WithCoupure});
    ctx.display.spotlightCursor = 1;
    // Row 15 and the line under the titles keep their design colours; without a settings row the kept
    // colour is the runtime's initial value, black.
    board.applySettingsRecord({.colouredRows = 14, .rowColorWithoutRecord = colors::Black});
    board.endRefresh();
}

// F7 only redisplays, with the back office's own unit `unite` this time.
void DinarBoard::refreshBoard(BoardEngine& board) {
    board.beginRefresh();
    board.blinkCounter() = 0;
    board.writeTitle(kTitle);
    board.loadRows({.code = BoardEngine::CodeText::WithUnite});
    board.endRefresh();
}

QString DinarBoard::spotlightText(const BoardEngine& board, const RateRow& row) const {
    return unitAndCode(formats(board), row.coupure, row.devise) + QStringLiteral(" = ") +
           formats(board).plain(row.buy) + QLatin1Char(' ') + nationalCode();
}

bool DinarBoard::opensRateWindow(const BoardEngine& board) const {
    return rateWindowAllowed(board, false);
}

} // namespace tavorin

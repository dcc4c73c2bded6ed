#include "boards/BoardGeometry.h"
#include "boards/BoardLayout.h"
#include "boards/BoardRules.h"
#include "boards/Layouts.h"
#include "boards/LoadOnce.h"
#include "boards/MarketStep.h"
#include "market/MarketQuote.h"

namespace tavorin {

namespace {

// Layout 3, form19v: the portrait board with the automatic reload and the trend markers of the last import.
class Form19v final : public BoardLayout {
public:
    std::unique_ptr<Form> design(Edition edition) const override;
    void load(BoardEngine& board) override;
    void refreshBoard(BoardEngine& board) override;
    void reloadTick(BoardEngine& board) override;
    QString spotlightText(const BoardEngine& board, const RateRow& row) const override;
    bool opensRateWindow(const BoardEngine& board) const override;
    bool closeEndsProgram() const override;

private:
    MarketState market_; // the quotes and the quote rate, kept from refresh to refresh
};

} // namespace

using namespace rules;
using design::font;

std::unique_ptr<Form> Form19v::design(Edition edition) const {
    const bool full = edition == Edition::Velmora;
    BoardDesign d = portraitGeometry();
    d.formName = QStringLiteral("form19v");
    d.headerFont = font("Verdana", 14.25, true);
    d.rowFonts = [](int) -> BoardDesign::RowFonts {
        return {font("Verdana", 14.25, true), font("Verdana", 14.25), font("Verdana", 14.25)};
    };
    if (full) {
        d.designedTitle = QStringLiteral("Rate Exchanges : ");
        d.headers = {QStringLiteral(" "), QStringLiteral("CURRENCY DENOMINATION"), QStringLiteral("BYING"),
                     QStringLiteral("SELLING")};
        d.label1Font = font("Cambria", 63.75, true, true);
        d.markedRows = 13;
        d.automaticReload = true;
        // The picture behind the spotlight panel, loaded from the large flag folder.
        d.backPictures = {{QStringLiteral("Image1"), d.spot, QString()}};
    } else {
        d.designedTitle = QStringLiteral("Cours de change  ");
        d.headers = {QStringLiteral("DEVISE"), QStringLiteral("DESIGNATION"), QStringLiteral("ACHAT"),
                     QStringLiteral("VENTE")};
        d.label1Font = font("Verdana", 72, true, true);
        d.lines = 16; // one more under the last row
        d.marker.reset();
        d.banner.reset();
    }
    return buildBoardForm(d);
}

void Form19v::load(BoardEngine& board) {
    AppContext& ctx = board.context();
    Form& f = board.form();
    if (fullBuild(board)) {
        board.beginRefresh();
        board.setFormHeldCopies(true);
        board.reloadTicks() = 0;
        board.loadPicture(f(QStringLiteral("Image1")),
                          ctx.settings.largeFlagFolder + QStringLiteral("BACK00.jpg"),
                          QStringLiteral("Image de fond"));
        board.applySettingsRecord({});
        f(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
        refreshBoard(board);
        board.loadRows({.code = BoardEngine::CodeText::WithQuantity, .colourTrendMarkers = true});
        board.endRefresh();
    } else {
        // The compact build's portrait board is its landscape layout 2, turned; the row colour also
        // reaches the header shadows and the line under the last row.
        loadOnce(board, {.settings = {.colouredRows = 16}, .title = QStringLiteral("Cours de change du ")});
    }
}

// Full build: the sync step and the title only; the rows wait for the automatic reload, whose trend
// markers then show whether each buying price rose or fell.
void Form19v::refreshBoard(BoardEngine& board) {
    if (fullBuild(board)) {
        board.beginRefresh();
        if (hasRateFile(board) && !inMode(board, "M")) board.importRateFile(PriceWrite::WithTrend);
        if (backOfficeMode(board)) board.copyFromBackOffice(PriceWrite::WithTrend);
        if (inMode(board, "M")) refreshFromMarket(board, market_);
        board.writeTitle(QStringLiteral("Rate Exchanges : "));
        board.endRefresh();
    } else {
        redisplay(board, QStringLiteral("Cours de change du "));
    }
}

void Form19v::reloadTick(BoardEngine& board) {
    if (fullBuild(board))
        board.automaticReloadTick({.code = BoardEngine::CodeText::WithQuantity, .colourTrendMarkers = true});
}

QString Form19v::spotlightText(const BoardEngine& board, const RateRow& row) const {
    if (!fullBuild(board)) return compactSpotlight(board, row);
    return hundred(row) + row.devise + QStringLiteral("\n< ") + formats(board).money3(row.buy) +
           QStringLiteral(" >");
}

bool Form19v::opensRateWindow(const BoardEngine& board) const {
    return rateWindowAllowed(board, true);
}

bool Form19v::closeEndsProgram() const {
    return true;
}

std::unique_ptr<BoardLayout> makeForm19v() {
    return std::make_unique<Form19v>();
}

} // namespace tavorin

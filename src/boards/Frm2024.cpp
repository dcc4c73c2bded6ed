#include "boards/BoardGeometry.h"
#include "boards/BoardLayout.h"
#include "boards/BoardRules.h"
#include "boards/Layouts.h"
#include "boards/MarketStep.h"
#include "market/MarketQuote.h"

namespace tavorin {

namespace {

// Layout 8, frm2024: the wide landscape board with a spotlight band above the footer.
class Frm2024 final : public BoardLayout {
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

std::unique_ptr<Form> Frm2024::design(Edition) const {
    BoardDesign d = landscapeGeometry(22740);
    d.formName = QStringLiteral("frm2024");
    d.designedTitle = QStringLiteral("Cours de change du ");
    d.headers = {QStringLiteral("DEVISE"), QStringLiteral("DESIGNATION"), QStringLiteral("ACHAT"),
                 QStringLiteral("VENTE")};
    d.headerFont = font("Verdana", 18, true);
    d.rowFonts = [](int) -> BoardDesign::RowFonts {
        return {font("Verdana", 18), font("Verdana", 15.75), font("Verdana", 18)};
    };
    d.markedRows = 13;
    d.automaticReload = true;
    // The spotlight is a band 645 twips high just above the footer; its texts keep their large
    // faces and show as much as fits, on one line, centred.
    d.spot = {0, d.footer.top - 645, d.width, 645};
    d.label1 = {300, 0, 9915, 645};
    d.label1Font = font("Verdana", 72, true, true);
    d.label1Align = Alignment::Center;
    d.picture1 = {10500, 20, 1150, 605};
    d.label2 = {300, 0, d.width - 600, 645};
    d.spotFitsHeight = true;
    d.footPictures = {{QStringLiteral("Image1"),
                       {240, d.footer.top + 90, 1900, d.footer.height - 180},
                       QStringLiteral("res:frm2024/Image1")}};
    return buildBoardForm(d);
}

void Frm2024::load(BoardEngine& board) {
    AppContext& ctx = board.context();
    board.beginRefresh();
    board.reloadTicks() = 0;
    board.applySettingsRecord({});
    board.form()(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
    refreshBoard(board);
    if (!hasLargeFlags(board)) board.form()(QStringLiteral("Label1")).setWidth(15165);
    board.endRefresh();
}

// The rate file in every mode, before the back office or the market rates.
void Frm2024::refreshBoard(BoardEngine& board) {
    board.beginRefresh();
    if (hasRateFile(board)) board.importRateFile();
    if (backOfficeMode(board)) board.copyFromBackOffice();
    if (inMode(board, "M")) refreshFromMarket(board, market_);
    board.blinkCounter() = 0;
    board.writeTitle(QStringLiteral("Cours de change du "));
    board.loadRows({.code = BoardEngine::CodeText::WithQuantity});
    board.endRefresh();
}

void Frm2024::reloadTick(BoardEngine& board) {
    board.automaticReloadTick({.code = BoardEngine::CodeText::WithQuantity, .colourTrendMarkers = true});
}

QString Frm2024::spotlightText(const BoardEngine& board, const RateRow& row) const {
    return hundred(row) + row.devise + QStringLiteral(" :\n") + formats(board).plain(row.buy) +
           QStringLiteral(" MAD");
}

bool Frm2024::opensRateWindow(const BoardEngine& board) const {
    return rateWindowAllowed(board, true);
}

bool Frm2024::closeEndsProgram() const {
    return false;
}

std::unique_ptr<BoardLayout> makeFrm2024() {
    return std::make_unique<Frm2024>();
}

} // namespace tavorin

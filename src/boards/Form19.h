#pragma once

#include "boards/BoardLayout.h"
#include "market/MarketQuote.h"

namespace tavorin {

// Layout 1, form19: the landscape board with the trend markers, the automatic reload and the logo.
// The compact build has an earlier form of it: no reload, markers, bars or logo, French headings.
class Form19 final : public BoardLayout {
public:
    std::unique_ptr<Form> design(Edition edition) const override;
    void load(BoardEngine& board) override;
    void refreshBoard(BoardEngine& board) override;
    void reloadTick(BoardEngine& board) override;
    QString spotlightText(const BoardEngine& board, const RateRow& row) const override;
    bool opensRateWindow(const BoardEngine& board) const override;

private:
    MarketState market_; // the quotes and the quote rate, kept from refresh to refresh
};

} // namespace tavorin

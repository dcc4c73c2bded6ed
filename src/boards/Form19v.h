#pragma once

#include "boards/BoardLayout.h"
#include "market/MarketQuote.h"

namespace tavorin {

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

} // namespace tavorin

#pragma once

#include "boards/BoardLayout.h"
#include "market/MarketQuote.h"

namespace tavorin {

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

} // namespace tavorin

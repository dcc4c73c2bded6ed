#pragma once

#include "boards/BoardLayout.h"

namespace tavorin {

// Layout 4, form19vbis: the portrait window with a title bar; it brings its rates up to date once, at load.
class Form19vbis final : public BoardLayout {
public:
    std::unique_ptr<Form> design(Edition edition) const override;
    void load(BoardEngine& board) override;
    void refreshBoard(BoardEngine& board) override;
    void reloadTick(BoardEngine& board) override;
    QString spotlightText(const BoardEngine& board, const RateRow& row) const override;
    bool opensRateWindow(const BoardEngine& board) const override;
    bool closeEndsProgram() const override;
};

} // namespace tavorin

#pragma once

#include "boards/BoardLayout.h"

namespace tavorin {

// What the two dinar boards (layouts 5 and 6) do on the engine: they bring their rates up to date once,
// at load (the rate file in every mode, then the back office with its units), show the unit in front
// of each code, present each currency in dinar on one line, and never reload by themselves.
class DinarBoard : public BoardLayout {
public:
    void load(BoardEngine& board) override;
    void refreshBoard(BoardEngine& board) override;
    QString spotlightText(const BoardEngine& board, const RateRow& row) const override;
    bool opensRateWindow(const BoardEngine& board) const override;
    bool closeEndsProgram() const override { return true; }
    QString nationalCode() const override { return QStringLiteral("TND"); }
    bool spotlightRowRequired() const override { return true; }
    int whiteSeparators() const override { return 14; } // Line1(14), under the titles, stays as designed

protected:
    // Layout 6 names its window after the office; layout 5 has no title bar to name.
    virtual void captionWindow(BoardEngine& board) const { (void)board; }
};

} // namespace tavorin

#pragma once

#include "boards/RateRows.h"
#include "platform/Form.h"
#include "startup/Edition.h"

#include <QString>

#include <memory>

namespace tavorin {

class BoardEngine;
struct StartupSettings;

// What makes one board layout different from another: its design and a few small policies. The
// display cycle, keys, rows and sync steps are the engine's; a layout composes them.
class BoardLayout {
public:
    virtual ~BoardLayout() = default;

    // Creates the form with its controls, as designed, and its timers.
    virtual std::unique_ptr<Form> design(Edition edition) const = 0;
    // The form's Load event and its RefreshBoard.
    virtual void load(BoardEngine& board) = 0;
    virtual void refreshBoard(BoardEngine& board) = 0;
    // Timer5: one minute towards the automatic reload. Layouts without one do nothing.
    virtual void reloadTick(BoardEngine& board) { (void)board; }
    // The spotlight's text for one currency.
    virtual QString spotlightText(const BoardEngine& board, const RateRow& row) const = 0;
    // Whether F6 opens the rate management window in this database mode.
    virtual bool opensRateWindow(const BoardEngine& board) const = 0;
    // Whether closing the window ends the program (the other boards end with Esc only).
    virtual bool closeEndsProgram() const { return false; }
    // The national currency, never shown as a row.
    virtual QString nationalCode() const { return QStringLiteral("MAD"); }
    // Whether a display order between 1 and N that no currency has is a failure to report. Where it is
    // not, that spotlight step quietly keeps the previous text.
    virtual bool spotlightRowRequired() const { return false; }
    // The column that orders the rows and picks the spotlight's currency.
    virtual RowOrder rowOrder() const { return RowOrder::DisplayOrder; }
    // Whether the spotlight shows the large flag of its currency (when a large flag folder is set).
    virtual bool spotlightPicture() const { return true; }
    // The colour of the rows the highlight walk does not stand out.
    virtual Color walkOtherRowsColor() const { return colors::White; }
    // Whether F6 loads the whole board again instead of opening the rate management window.
    virtual bool reloadsOnF6() const { return false; }
    // How many separators, Line1(0) on, the row colour of the saved settings turns white; the others
    // keep their designed colour.
    virtual int whiteSeparators() const { return 15; }
    // Whether database mode "A" reads the back office from the folder of configuration line 2.
    virtual bool backOfficeInRateFolder() const { return false; }
};

} // namespace tavorin

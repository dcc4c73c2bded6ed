/*
 * Defines layout 4, a portrait board with a title bar that brings its rates up to date only at
 * load. design starts from the portrait geometry and adds the window style, headers, fonts and one
 * background picture. load runs the shared loadOnce inside an outer refresh and then fills that
 * picture. F7 only redisplays the stored rows, and the reload tick does nothing. The factory at
 * the end hands the layout out as a plain BoardLayout.
 */
#include "boards/BoardGeometry.h"
#include "boards/BoardLayout.h"
#include "boards/BoardRules.h"
#include "boards/Layouts.h"
#include "boards/LoadOnce.h"

namespace tavorin {

namespace {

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

} // namespace

using namespace rules;
using design::font;

std::unique_ptr<Form> Form19vbis::design(Edition) const {
    BoardDesign d = portraitGeometry();
    d.formName = QStringLiteral("form19vbis");
    d.window = WindowStyle::TitleBar;
    d.designedTitle = QStringLiteral("Exchange Rates  ");
    d.headers = {QStringLiteral(" "), QStringLiteral("CURRENCY DENOMINATION"), QStringLiteral("BYING"),
                 QStringLiteral("SELLING")};
    d.headerFont = font("Verdana", 14.25, true);
    d.rowFonts = [](int) -> BoardDesign::RowFonts {
        return {font("Verdana", 14.25, true), font("Verdana", 14.25), font("Verdana", 14.25)};
    };
    d.label1Font = font("Cambria", 63.75, true, true);
    // The background picture takes the spotlight's own box; its source is left empty here and is
    // filled at load.
    d.backPictures = {{QStringLiteral("Image1"), d.spot, QString()}};
    // Both are reset, so this design keeps neither the marker nor the banner that the portrait
    // geometry may carry.
    d.marker.reset();
    d.banner.reset();
    return buildBoardForm(d);
}

// As layout 2, but the rate file only in mode F; the spotlight's background picture comes last.
void Form19vbis::load(BoardEngine& board) {
    board.beginRefresh(); // one refresh: a failure of the load keeps its mark
    board.setFormHeldCopies(true);
    // loadOnce opens and closes its own refresh inside the one begun above, so the picture load
    // below still falls within this refresh.
    loadOnce(board, {.rateFileOnlyInModeF = true, .title = QStringLiteral("Exchange Rates  ")});
    // The large-flag folder setting is joined to the file name with no separator added, so the
    // setting must end with one.
    board.loadPicture(board.form()(QStringLiteral("Image1")),
                      board.context().settings.largeFlagFolder + QStringLiteral("BACK00.jpg"),
                      QStringLiteral("Image de fond"));
    board.endRefresh();
}

void Form19vbis::refreshBoard(BoardEngine& board) {
    redisplay(board, QStringLiteral("Exchange Rates  "));
}

// No automatic reload: after load, only a new load changes the rates.
void Form19vbis::reloadTick(BoardEngine&) {}

// Only the buying price is shown. The currency key and " :" go on the first line, after whatever
// hundred(row) puts in front, and the price followed by " MAD" goes on the second.
QString Form19vbis::spotlightText(const BoardEngine& board, const RateRow& row) const {
    return hundred(row) + row.devise + QStringLiteral(" :\n") + formats(board).money3(row.buy) +
           QStringLiteral(" MAD");
}

bool Form19vbis::opensRateWindow(const BoardEngine& board) const {
    return rateWindowAllowed(board, false);
}

// Closing this board's window ends the program.
bool Form19vbis::closeEndsProgram() const {
    return true;
}

std::unique_ptr<BoardLayout> makeForm19vbis() {
    return std::make_unique<Form19vbis>();
}

} // namespace tavorin

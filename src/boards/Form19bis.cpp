#include "boards/BoardGeometry.h"
#include "boards/BoardLayout.h"
#include "boards/BoardRules.h"
#include "boards/Layouts.h"
#include "boards/LoadOnce.h"

namespace tavorin {

namespace {

// Layout 2, form19bis: a landscape window with a title bar; it brings its rates up to date once, at load.
class Form19bis final : public BoardLayout {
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

std::unique_ptr<Form> Form19bis::design(Edition edition) const {
    BoardDesign d = landscapeGeometry();
    d.formName = QStringLiteral("form19bis");
    d.window = WindowStyle::TitleBar;
    d.designedTitle = QStringLiteral("Cours de change du ");
    d.headers = {QStringLiteral("DEVISE"), QStringLiteral("DESIGNATION"), QStringLiteral("ACHAT"),
                 QStringLiteral("VENTE")};
    d.headerFont = font("Verdana", 18, true);
    d.rowFonts = [](int) -> BoardDesign::RowFonts {
        return {font("Verdana", 18), font("Verdana", 15.75), font("Verdana", 18)};
    };
    if (edition == Edition::Velmora) {
        d.label1Font = font("Cambria", 63.75, true, true);
    } else {
        d.label1Font = font("Verdana", 72, true, true);
        d.label1Align = Alignment::Center;
    }
    d.marker.reset();
    d.banner.reset();
    return buildBoardForm(d);
}

// The rates are brought up to date here only: from the rate file whenever there is one, then from the
// back office in modes L and R.
void Form19bis::load(BoardEngine& board) {
    loadOnce(board, {.title = QStringLiteral("Cours de change du ")});
}

void Form19bis::refreshBoard(BoardEngine& board) {
    redisplay(board, QStringLiteral("Cours de change du "));
}

void Form19bis::reloadTick(BoardEngine&) {}

QString Form19bis::spotlightText(const BoardEngine& board, const RateRow& row) const {
    if (!fullBuild(board)) return compactSpotlight(board, row);
    return hundred(row) + row.devise + QStringLiteral(" :\n") + formats(board).plain(row.buy) +
           QStringLiteral(" MAD");
}

bool Form19bis::opensRateWindow(const BoardEngine& board) const {
    return rateWindowAllowed(board, false);
}

bool Form19bis::closeEndsProgram() const {
    return true;
}

std::unique_ptr<BoardLayout> makeForm19bis() {
    return std::make_unique<Form19bis>();
}

} // namespace tavorin

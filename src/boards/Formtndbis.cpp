/*
 * Designs layout 6 from the dinar geometry with a title bar. Its footer sits 300 twips higher than
 * layout 5's, and the window caption carries the office name.
 */
#include "boards/Formtndbis.h"

#include "boards/BoardEngine.h"
#include "boards/DinarGeometry.h"
#include "startup/AppContext.h"

namespace tavorin {

std::unique_ptr<Form> Formtndbis::design(Edition) const {
    BoardDesign d = dinarGeometry();
    d.formName = QStringLiteral("formtndbis");
    d.window = WindowStyle::TitleBar;
    d.footer = {0, 10110, 15375, 1125};
    // 10110 + 1125 = 11235, so the form stops where the raised footer ends.
    d.height = d.footer.top + d.footer.height;
    d.spot = {0, 5550, 15345, 4575};
    d.label1 = {150, 180, 9855, 4215};
    d.picture1 = {10050, 150, 5205, 4395};
    return buildBoardForm(d);
}

void Formtndbis::captionWindow(BoardEngine& board) const {
    // An office named X gives the caption "Cours de change // X".
    board.form().setCaption(QStringLiteral("Cours de change // ") + board.context().settings.officeName);
}

} // namespace tavorin

/*
 * Builds layout 5's form from the shared dinar geometry, made borderless, with the spotlight and
 * its picture placed in fixed twip boxes.
 */
#include "boards/Formtnd.h"

#include "boards/DinarGeometry.h"

namespace tavorin {

std::unique_ptr<Form> Formtnd::design(Edition) const {
    BoardDesign d = dinarGeometry();
    d.formName = QStringLiteral("formtnd");
    d.window = WindowStyle::Borderless;
    d.footer = {0, 10410, 15375, 1125};
    // The form ends at the footer's bottom edge: 10410 + 1125 = 11535.
    d.height = d.footer.top + d.footer.height;
    d.spot = {0, 5550, 15345, 4875};
    d.label1 = {180, 420, 9855, 4215};
    d.picture1 = {10050, 120, 5265, 4695};
    return buildBoardForm(d);
}

} // namespace tavorin

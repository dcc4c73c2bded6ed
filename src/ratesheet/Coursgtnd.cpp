/*
 * Fills the shared rate window with the dinar window's parts: its design, its sheet and its own
 * grid, selection and save columns.
 */
#include "ratesheet/Coursgtnd.h"

#include "ratesheet/CoursgtndColumns.h"
#include "ratesheet/CoursgtndDesign.h"
#include "ratesheet/CoursgtndSheet.h"

namespace tavorin {

Coursgtnd::Coursgtnd(AppContext& ctx, PictureCheck canShowPicture)
    : RateWindow(ctx, SheetWindow::Dinar, coursgtndDesign(), std::make_unique<CoursgtndSheet>(),
                 std::move(canShowPicture)) {}

const std::vector<CoursgmGridColumn>& Coursgtnd::gridColumns() const {
    return coursgtndGridColumns();
}

const std::vector<FieldColumn>& Coursgtnd::selectionColumns() const {
    return coursgtndSelectedColumns();
}

const std::vector<FieldColumn>& Coursgtnd::saveColumns() const {
    return coursgtndSavedColumns();
}

QString Coursgtnd::captionOf(QStringView field) const {
    // Messages about `ccentre` use `tvbank`'s caption, because the central rate's field is hidden
    // and the staff know it by that one.
    return design().fieldCaption(field == u"ccentre" ? QStringView(u"tvbank") : field);
}

} // namespace tavorin

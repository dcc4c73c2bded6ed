/*
 * Resolves `Text1`, by exact case-sensitive match, to the rank field; other names go to the dirham
 * sheet's lookup.
 */
#include "ratesheet/CoursgtndSheet.h"

namespace tavorin {

QString* CoursgtndSheet::field(QStringView control) {
    if (control == u"Text1") return &Text1;
    return CoursgmSheet::field(control);
}

} // namespace tavorin

#include "ratesheet/CoursgtndSheet.h"

namespace tavorin {

QString* CoursgtndSheet::field(QStringView control) {
    if (control == u"Text1") return &Text1;
    return CoursgmSheet::field(control);
}

const QString* CoursgtndSheet::field(QStringView control) const {
    return const_cast<CoursgtndSheet*>(this)->field(control);
}

} // namespace tavorin

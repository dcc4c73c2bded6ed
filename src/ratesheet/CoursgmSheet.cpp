/*
 * Finds a sheet field's text by its control's name through a fixed table of member pointers. The
 * lookup is linear and the names must match exactly, letter case included; an unknown name gives
 * null.
 */
#include "ratesheet/CoursgmSheet.h"

#include <array>
#include <utility>

namespace tavorin {

namespace {

using Member = QString CoursgmSheet::*;

// The table mixes members inherited from `SheetTexts` with this struct's own four fields.
constexpr std::array<std::pair<QStringView, Member>, 13> kFields = {{
    {u"tabank", &CoursgmSheet::tabank},
    {u"tvbank", &CoursgmSheet::tvbank},
    {u"ccentre", &CoursgmSheet::ccentre},
    {u"tach", &CoursgmSheet::tach},
    {u"tvent", &CoursgmSheet::tvent},
    {u"tauxbq", &CoursgmSheet::tauxbq},
    {u"tac", &CoursgmSheet::tac},
    {u"tvc", &CoursgmSheet::tvc},
    {u"PRIXC", &CoursgmSheet::PRIXC},
    {u"TPR", &CoursgmSheet::TPR},
    {u"tres", &CoursgmSheet::tres},
    {u"coupu", &CoursgmSheet::coupu},
    {u"chem", &CoursgmSheet::chem},
}};

} // namespace

QString* CoursgmSheet::field(QStringView control) {
    for (const auto& [name, member] : kFields)
        if (name == control) return &(this->*member);
    return nullptr;
}

const QString* CoursgmSheet::field(QStringView control) const {
    // The call is virtual, so a derived sheet's override also answers the const lookup.
    return const_cast<CoursgmSheet*>(this)->field(control);
}

} // namespace tavorin

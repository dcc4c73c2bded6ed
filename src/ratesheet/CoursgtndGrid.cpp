/*
 * Lists the dinar window's grid columns in display order. Column 0 has width 0 and the FirstColumn
 * value. Stored columns read a named column of the rates table with a fixed width. The two
 * intermediate columns carry a computed value kind with no name and no width. The list is built
 * once and returned by reference.
 */
#include "ratesheet/CoursgtndGrid.h"

namespace tavorin {

namespace {

using Value = CoursgmGridColumn::Value;

CoursgmGridColumn column(const char* header, const char* name, std::optional<int> width) {
    return {QString::fromUtf8(header), Value::Column, QString::fromLatin1(name), width};
}

// No column name and no width: the cell comes from the value kind, not from the table.
CoursgmGridColumn intermediate(const char* header, Value value) {
    return {QString::fromUtf8(header), value, QString(), std::nullopt};
}

} // namespace

const std::vector<CoursgmGridColumn>& coursgtndGridColumns() {
    static const std::vector<CoursgmGridColumn> columns = {
        {QString(), Value::FirstColumn, QString(), 0},
        column("Devise", "devise", 1200),
        column("Achat Client", "Prix_Achat", 1200),
        column("Vente Client", "Prix_vente", 1200),
        column("Achat Bank", "Prix_A", 1200),
        column("Vente Bank", "Prix_V", 1200),
        column("Cours cession", "Prix_c", 1200),
        intermediate("Achat Intérmédiaire", Value::IntermediateBuy),
        intermediate("Vente intermédiaire", Value::IntermediateSell),
        column("Réserve", "reserve", 1500),
    };
    return columns;
}

} // namespace tavorin

#pragma once

#include "platform/OfficeFormats.h"
#include "startup/Edition.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavorin {

class Recordset;

// One column of a rate window's grid `Gri1`: its header in row 0, what its cells show and its width.
struct CoursgmGridColumn {
    enum class Value {
        FirstColumn,      // the rate row's first column, in a column of width 0
        Column,           // the rate row's column `column`
        IntermediateBuy,  // from Prix_A and Prix_V
        IntermediateSell, // from Prix_A and Prix_V
    };
    QString header;
    Value value = Value::Column;
    QString column;
    std::optional<int> width; // twips; none: the grid's default width
};

// The dirham window's: the full build's nine columns, the compact build's eleven (with the
// intermediate prices).
const std::vector<CoursgmGridColumn>& coursgmGridColumns(Edition edition);

// The dinar window's ten columns: the dirham compact grid without the cost price, the intermediate
// prices computed from `Prix_A` and `Prix_V` (the same single rate once the BCT's rates are loaded).
const std::vector<CoursgmGridColumn>& coursgtndGridColumns();

// The cells of one rate row, in column order, each value in its plain text form; an empty column (or
// an intermediate price missing one of its rates) gives an empty cell.
QStringList coursgmGridRow(const Recordset& row, const std::vector<CoursgmGridColumn>& columns,
                           const OfficeFormats& formats);

} // namespace tavorin

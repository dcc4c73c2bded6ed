/*
 * Names each window's national currency and opens a snapshot of `cours` without that currency's
 * row, the code bound as a query parameter.
 */
#include "ratesheet/SheetRows.h"

#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin {

QString nationalCode(SheetWindow window) {
    return window == SheetWindow::Dirham ? QStringLiteral("MAD") : QStringLiteral("TND");
}

std::unique_ptr<Recordset> currencyRows(Database& param, SheetWindow window) {
    return param.openRecordset(QStringLiteral("select * from cours where devise<>?"), {nationalCode(window)},
                               RecordsetKind::Snapshot);
}

} // namespace tavorin

#pragma once

#include "ratesheet/SheetWindow.h"

#include <QString>

#include <memory>

namespace tavorin {

class Database;
class Recordset;

// The national currency of a window: "MAD" for the dirham, "TND" for the dinar.
QString nationalCode(SheetWindow window);

// Every currency of a window, the national currency's row left out, in the order the database
// returns them (select * from cours where devise<>'MAD'). Throws DbError.
std::unique_ptr<Recordset> currencyRows(Database& param, SheetWindow window);

} // namespace tavorin

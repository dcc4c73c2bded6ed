#pragma once

#include "store/ColumnType.h"
#include "store/FieldValue.h"

struct sqlite3_stmt;

namespace tavorin {

// Binds `value` to parameter `index` (1-based): Money as its ten-thousandths, a date-time as
// "yyyy-MM-dd HH:mm:ss" text. Returns the SQLite result code.
int bindValue(sqlite3_stmt* stmt, int index, const FieldValue& value);

// The value of result column `column`, shaped by the column's type (see ColumnType).
FieldValue readValue(sqlite3_stmt* stmt, int column, ColumnType type);

} // namespace tavorin

#pragma once

#include "store/FieldValue.h"

#include <QString>

namespace tavorin {

// How a column's declared type shapes its values, on the way in and on the way out.
enum class ColumnType : int {
    Money,    // CURRENCY: exact ten-thousandths, stored as an integer
    DateTime, // DATETIME, DATE: "yyyy-MM-dd HH:mm:ss" text
    Integer,  // INTEGER and the other INT types
    Real,     // REAL, FLOAT, DOUBLE
    Text,     // TEXT, CHAR, CLOB
    Other,    // no declared type (an expression) or another one: values as stored
};

ColumnType columnType(const QString& declaredType);

// `value` as the column holds it, in the form a read of the column gives back (Money for a CURRENCY
// column). Null stays Null. Throws DbError 3421 when the value has no such form.
FieldValue toColumnValue(const FieldValue& value, ColumnType type);

} // namespace tavorin

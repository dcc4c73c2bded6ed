#pragma once

#include "store/FieldValue.h"

#include <QString>

#include <vector>

namespace tavorin {

// The column types of the desktop engine's files.
enum class JetType {
    Boolean,  // Yes/No: -1 for true, 0 for false, as the engine gives them
    Byte,     // unsigned 8 bits
    Integer,  // 16 bits
    Long,     // 32 bits (AutoNumber too)
    Currency, // exact ten-thousandths, read as Money
    Single,   // 32-bit float, read as the double of its shortest decimal form
    Double,
    DateTime, // read as a local date-time, to the second
    Text,
    Memo,
    Decimal, // read as a double
    Guid,    // read as its text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    Binary,  // binary, OLE object and newer types: read as Null
};

struct JetColumn {
    QString name;
    JetType type = JetType::Text;
    bool autoNumber = false;
};

// A whole table as read from a file: its columns in the table's order and every row.
struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    std::vector<std::vector<FieldValue>> rows;

    // -1 when the table has no such column; names without regard to case.
    int position(const QString& column) const;
};

// The type name a recordset reports for the column, chosen so that it means the same to columnType().
QString declaredType(JetType type);

} // namespace tavorin

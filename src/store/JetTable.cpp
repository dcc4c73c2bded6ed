/*
 * Finds a column of a table by name and names each column type the way a recordset reports it.
 */
#include "store/JetTable.h"

namespace tavorin {

int JetTable::position(const QString& column) const {
    // Linear scan in column order: of two names differing only in case, the earlier is found.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// Binary, and any value outside the listed cases, leaves the switch and reports BINARY.
QString declaredType(JetType type) {
    switch (type) {
    case JetType::Boolean:
        return QStringLiteral("BIT");
    case JetType::Byte:
        return QStringLiteral("TINYINT");
    case JetType::Integer:
        return QStringLiteral("SMALLINT");
    case JetType::Long:
        return QStringLiteral("INTEGER");
    case JetType::Currency:
        return QStringLiteral("CURRENCY");
    case JetType::Single:
        return QStringLiteral("REAL");
    case JetType::Double:
        return QStringLiteral("DOUBLE");
    case JetType::DateTime:
        return QStringLiteral("DATETIME");
    case JetType::Text:
        return QStringLiteral("TEXT");
    case JetType::Memo:
        return QStringLiteral("LONGTEXT");
    case JetType::Decimal:
        return QStringLiteral("DECIMAL");
    case JetType::Guid:
        return QStringLiteral("GUID");
    case JetType::Binary:
        break;
    }
    return QStringLiteral("BINARY");
}

} // namespace tavorin

#include "store/ColumnType.h"

#include "store/DbError.h"

namespace tavorin {

ColumnType columnType(const QString& declaredType) {
    const QString t = declaredType.toUpper();
    if (t.isEmpty()) return ColumnType::Other;
    if (t.contains(QLatin1String("CURRENCY")) || t.contains(QLatin1String("MONEY"))) return ColumnType::Money;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return ColumnType::DateTime;
    // SQLite's own affinity rules, in their order.
    if (t.contains(QLatin1String("INT"))) return ColumnType::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")))
        return ColumnType::Text;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")))
        return ColumnType::Real;
    return ColumnType::Other;
}

namespace {

template <class T> FieldValue orConversionError(const std::optional<T>& converted) {
    if (!converted) throw dberr::typeConversion();
    return FieldValue(*converted);
}

} // namespace

FieldValue toColumnValue(const FieldValue& value, ColumnType type) {
    if (value.isNull()) return value;
    // A blank text in a number or date column means no value, as an emptied grid cell does.
    if (value.isText() && type != ColumnType::Text && type != ColumnType::Other &&
        value.toText().trimmed().isEmpty())
        return FieldValue();
    switch (type) {
    case ColumnType::Money:
        return orConversionError(value.toMoney());
    case ColumnType::DateTime: {
        // The stored text keeps whole seconds; the value read back must equal what was written.
        auto dt = value.toDateTime();
        if (dt) dt->setTime(QTime(dt->time().hour(), dt->time().minute(), dt->time().second()));
        return orConversionError(dt);
    }
    case ColumnType::Integer:
        return orConversionError(value.toInteger());
    case ColumnType::Real:
        return orConversionError(value.toDouble());
    case ColumnType::Text:
        return FieldValue(value.toText());
    case ColumnType::Other:
        break;
    }
    // No declared type: amounts and dates go in the forms that read back as they went in.
    if (value.isMoney()) return FieldValue(*value.toDouble());
    if (std::holds_alternative<QDateTime>(value.variant())) return FieldValue(value.toText());
    return value;
}

} // namespace tavorin

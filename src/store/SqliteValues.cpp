/*
 * Converts between FieldValue and SQLite's bound parameters and result columns. Binding follows
 * whichever alternative the value holds. Reading starts from the column's storage class and then
 * shapes the result by the declared ColumnType. Money, reals and date-times come back as their own
 * kind where the stored data allows, and as the raw stored value otherwise.
 */
#include "store/SqliteValues.h"

#include <sqlite3.h>

namespace tavorin {

namespace {

// Gathers the lambdas into one visitor, so std::visit calls the one matching the variant's
// alternative.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... F> Overloaded(F...) -> Overloaded<F...>;

int bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local UTF-8 buffer
    // is freed on return.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* stmt, int column) {
    // The byte count is read after the text call, so it measures the UTF-8 text SQLite has just
    // produced.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

// Legacy rows may hold an amount as a real or a text in units; rows written here hold ten-thousandths.
FieldValue readMoney(sqlite3_stmt* stmt, int column, int storage) {
    if (storage == SQLITE_INTEGER) return FieldValue(Money::fromRaw(sqlite3_column_int64(stmt, column)));
    const FieldValue stored = storage == SQLITE_FLOAT ? FieldValue(sqlite3_column_double(stmt, column))
                                                      : FieldValue(columnText(stmt, column));
    const auto money = stored.toMoney();
    // A real or text that toMoney cannot read is returned as stored rather than dropped.
    return money ? FieldValue(*money) : stored;
}

} // namespace

int bindValue(sqlite3_stmt* stmt, int index, const FieldValue& value) {
    return std::visit(Overloaded{
                          [&](std::monostate) { return sqlite3_bind_null(stmt, index); },
                          [&](std::int64_t v) { return sqlite3_bind_int64(stmt, index, v); },
                          [&](double v) { return sqlite3_bind_double(stmt, index, v); },
                          [&](const QString& v) { return bindText(stmt, index, v); },
                          [&](Money v) { return sqlite3_bind_int64(stmt, index, v.raw()); },
                          [&](const QDateTime&) { return bindText(stmt, index, value.toText()); },
                      },
                      value.variant());
}

FieldValue readValue(sqlite3_stmt* stmt, int column, ColumnType type) {
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) return FieldValue();
    if (type == ColumnType::Money) return readMoney(stmt, column, storage);
    // An integer in a Real column, such as 3, is widened to 3.0 so callers always get a double
    // there.
    if (type == ColumnType::Real && storage == SQLITE_INTEGER)
        return FieldValue(double(sqlite3_column_int64(stmt, column)));
    switch (storage) {
    case SQLITE_INTEGER:
        return FieldValue(std::int64_t(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return FieldValue(sqlite3_column_double(stmt, column));
    default:
        break;
    }
    // Any other storage, blobs included, is read as text.
    FieldValue text(columnText(stmt, column));
    if (type == ColumnType::DateTime) {
        // A date-time text that does not parse is returned unchanged as text.
        if (const auto dt = text.toDateTime()) return FieldValue(*dt);
    }
    return text;
}

} // namespace tavorin

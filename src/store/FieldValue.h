#pragma once

#include "platform/Money.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace tavorin {

// One cell of a recordset. Columns declared CURRENCY come back as Money (exact ten-thousandths);
// DATETIME columns as a date-time; other columns as stored.
class FieldValue {
public:
    FieldValue() = default; // Null
    FieldValue(std::int64_t v) : v_(v) {}
    FieldValue(int v) : v_(std::int64_t(v)) {}
    FieldValue(double v) : v_(v) {}
    FieldValue(const QString& v) : v_(v) {}
    FieldValue(const char* v) : v_(QString::fromUtf8(v)) {}
    FieldValue(Money v) : v_(v) {}
    FieldValue(const QDateTime& v) : v_(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isMoney() const { return std::holds_alternative<Money>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }

    // Conversions as the program needs them; a Null or a text that is no number gives nullopt.
    std::optional<std::int64_t> toInteger() const; // reals round half to even; Money likewise
    std::optional<double> toDouble() const;
    std::optional<Money> toMoney() const; // texts use the decimal point
    std::optional<QDateTime> toDateTime() const;
    // Text as stored: numbers in plain form with a decimal point, Null as an empty text.
    QString toText() const;

    const auto& variant() const { return v_; }
    bool operator==(const FieldValue&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, QString, Money, QDateTime> v_;
};

} // namespace tavorin
